#pragma once
// The user's custom screen palettes (at most eight are added), kept in the per-user settings
// under "vm_customPalettes_v1" and shared by every open project.

#include "model/ScreenPalette.h"

#include <QColor>
#include <QObject>

#include <optional>
#include <vector>

namespace vm {

class CustomPaletteStore : public QObject
{
    Q_OBJECT

public:
    static constexpr size_t kMaxPalettes = 8;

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

// A screen's colorIndex after the custom palette of index removedIndex (8 + position) is gone:
// that palette's screens go back to "Blue" (0), later ones move down by one; none when the
// screen keeps its index.
std::optional<int64_t> colorIndexAfterRemoval(int64_t colorIndex, int64_t removedIndex);

} // namespace vm
