#pragma once
// The user's custom screen palettes (at most eight are added), kept in the per-user settings
// under "vm_customPalettes_v1" and shared by every open project.

#include "model/ScreenPalette.h"

#include <QColor>
#include <QObject>

#include <vector>

namespace vm {

class CustomPaletteStore : public QObject
{
    Q_OBJECT

public:
    // Loads the stored palettes.
    explicit CustomPaletteStore(QObject *parent = nullptr);

    // The one store of the process, created and loaded on first use.
    static CustomPaletteStore &shared();

    const std::vector<ScreenPalette> &palettes() const { return m_palettes; }

    // Appends the colour with its darkened twin and saves; ignored once eight or more exist.
    void addPalette(const QColor &color);
    // Removes one palette and saves; an index out of range is ignored.
    void removePalette(int64_t index);

    // Re-reads the setting; an absent or unreadable value gives no palettes.
    void load();
    // Writes the list to the setting.
    void save() const;

signals:
    void palettesChanged();

private:
    std::vector<ScreenPalette> m_palettes;
};

} // namespace vm
