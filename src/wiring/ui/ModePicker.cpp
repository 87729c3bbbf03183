/*
 * Paints a rounded track with a row of checkable segments on it, one per wiring mode. No button
 * group keeps the choice exclusive: setMode stores the mode and rewrites the checked state of
 * every segment. A click runs setMode first and emits picked afterwards, so a listener that reads
 * mode() gets the new value, while a call to setMode from code emits nothing.
 */
#include "wiring/ui/ModePicker.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace vm {

namespace {

// The inset serves as margin and as spacing, so segments are 24 - 2 * 2 = 20 high, and three
// insets across leave 240 - 6 = 234, or 117 for each of the two.
constexpr int kHeight = 24;
constexpr int kInset = 2;
constexpr int kIconSize = 12;
constexpr int kIconGap = 5;

QString symbolName(WiringMode mode)
{
    return mode == WiringMode::power ? QStringLiteral("bolt.fill") : QStringLiteral("antenna.radiowaves.left.and.right");
}

// One segment: the symbol and the mode's text, on a raised face while chosen.
class Segment : public QAbstractButton
{
public:
    Segment(WiringMode mode, QWidget *parent) : QAbstractButton(parent), m_mode(mode)
    {
        setText(storedText(mode));
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool light = isLightAppearance(this);
        if (isChecked()) {
            QPainterPath face;
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            face.addRoundedRect(r, 5, 5);
            if (light) {
                // Filled before the face, which then covers all but its lower edge. The face stops
                // half a unit above the bottom, which leaves just enough room for this shift.
                p.fillPath(face.translated(0, 0.5), QColor(0, 0, 0, 28));
                p.fillPath(face, QColor(255, 255, 255));
            } else {
                p.fillPath(face, whiteColor(0.22));
            }
        } else if (isDown()) {
            QPainterPath face;
            face.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.fillPath(face, light ? QColor(0, 0, 0, 16) : whiteColor(0.08));
        }
        const QColor ink = primaryTextColor(this);
        const QFont font = uiFont(12, isChecked() ? QFont::Medium : QFont::Normal);
        const QFontMetrics fm(font);
        const int textWidth = fm.horizontalAdvance(text());
        // Symbol, gap and text are centred as one block: a text 40 wide in a segment of 117 gives
        // (117 - 57) / 2 = 30, and the text starts at 47.
        const int x = (width() - (kIconSize + kIconGap + textWidth)) / 2;
        p.drawPixmap(QPoint(x, (height() - kIconSize) / 2),
                     symbolPixmap(symbolName(m_mode), ink, kIconSize, devicePixelRatioF()));
        p.setFont(font);
        p.setPen(ink);
        // drawText clips to its rectangle, so the 2 extra units keep the last glyph whole.
        p.drawText(QRect(x + kIconSize + kIconGap, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    }

private:
    WiringMode m_mode;
};

} // namespace

ModePicker::ModePicker(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(kInset);
    for (WiringMode mode : EnumCases<WiringMode>::values) {
        auto *segment = new Segment(mode, this);
        m_segments[caseIndex(mode)] = segment;
        row->addWidget(segment);
        // A click on the chosen segment keeps it chosen.
        connect(segment, &QAbstractButton::clicked, this, [this, mode] {
            // Qt has already toggled the segment when clicked arrives; setMode puts the check back
            // if it was the chosen one.
            setMode(mode);
            emit picked(mode);
        });
    }
    // Has to follow the loop, since setMode uses the pointer of every segment.
    setMode(m_mode);
}

void ModePicker::setMode(WiringMode mode)
{
    m_mode = mode;
    for (WiringMode each : EnumCases<WiringMode>::values)
        m_segments[caseIndex(each)]->setChecked(each == mode);
}

QAbstractButton *ModePicker::segment(WiringMode mode) const
{
    return m_segments[caseIndex(mode)];
}

void ModePicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.fillPath(track, isLightAppearance(this) ? QColor(0, 0, 0, 18) : whiteColor(0.09));
}

} // namespace vm
