#pragma once
// The "Display Color" section: a round swatch per built-in and per custom palette, the ring on
// the screen's own, and a "+" that adds a custom colour through a colour picker. The colour
// reaches the screen's whole processor group; removing a custom colour renumbers the screens
// of the open project.

#include "editor/form/FormSection.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <vector>

class QColorDialog;
class QHBoxLayout;
class QPushButton;

namespace vm {

class EditorContext;
struct ScreenWall;

// A palette's round swatch, ringed while it is the screen's colour.
class ColorSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    ColorSwatch(const QColor &color, int64_t index, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    int64_t index() const { return m_index; }
    bool isRinged() const { return m_ringed; }
    void setRinged(bool ringed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int64_t m_index;
    bool m_ringed = false;
};

// The picker that opens under "+": the colour dialog without its own buttons, "Cancel", "Save".
class ColorPickerPopup : public QFrame
{
    Q_OBJECT

public:
    ColorPickerPopup(const QColor &color, QWidget *parent = nullptr);

    QColorDialog *picker() const { return m_picker; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void colorPicked(const QColor &color);
    void saveRequested();
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QColorDialog *m_picker = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};

class DisplayColorSection : public FormSection
{
    Q_OBJECT

public:
    // Building writes nothing.
    DisplayColorSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    // The swatches' actions.
    void selectColor(int64_t index);
    void removeCustomColor(int64_t index, int64_t position);
    // "+": opens the picker under the button.
    void showColorPicker();
    void saveCustomColor();

    const std::vector<ColorSwatch *> &builtInSwatches() const { return m_builtIn; }
    const std::vector<ColorSwatch *> &customSwatches() const { return m_custom; }
    // Null while eight custom colours exist.
    QAbstractButton *addButton() const { return m_add; }
    ColorPickerPopup *colorPicker() const { return m_popup; }

private:
    // The custom row again, after the list of custom palettes changed.
    void rebuildCustomRow();
    void applyRings();
    void showRemoveMenu(ColorSwatch *swatch, const QPoint &at);

    EditorContext &m_context;
    QHBoxLayout *m_customRow = nullptr;
    std::vector<ColorSwatch *> m_builtIn;
    std::vector<ColorSwatch *> m_custom;
    QAbstractButton *m_add = nullptr;
    QPointer<ColorPickerPopup> m_popup;
    int64_t m_colorIndex = 0;
};

} // namespace vm
