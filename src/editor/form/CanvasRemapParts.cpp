/*
 * Builds the small widgets of the canvas blocks and updates them in place. The widgets themselves
 * carry the state: the badge answers text() and warns() from its labels, and the section lines sit
 * in a vector that the caller keeps and passes in again on each update. resetActionLabel() is
 * separate from the button's construction, so a button can be given a new title later.
 */
#include "editor/form/CanvasRemapParts.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "editor/form/ToneLabel.h"
#include "grid/RenderColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

constexpr qreal kCaption2 = 9;

// Starts from the widget's current palette, so the colours of the other roles are kept.
void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(role, colour);
    widget->setPalette(pal);
}

} // namespace

// The button takes no focus, by click or by Tab, so pressing it leaves the focus in a field that
// is being edited.
QToolButton *sectionStepButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setFont(uiFont(10));
    button->setFixedSize(20, 18);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The box must already have a layout. A line's tone is fixed when it is made, which works because
// lines are added and removed only at the end: going from three texts to two deletes the last line
// and the orange one stays first. An empty list removes them all, and the next line made is orange
// again.
void showSectionLines(QWidget *box, std::vector<ToneLabel *> &lines, const QStringList &texts)
{
    while (lines.size() > size_t(texts.size())) {
        // Deleting the widget also takes it out of the box and its layout; only the vector's
        // pointer is left to drop.
        delete lines.back();
        lines.pop_back();
    }
    while (lines.size() < size_t(texts.size())) {
        const bool first = lines.empty();
        auto *line = new ToneLabel(QString(), 9, first ? ToneLabel::Tone::orange : ToneLabel::Tone::secondary, box);
        box->layout()->addWidget(line);
        lines.push_back(line);
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines[size_t(i)]->setText(texts[i]);
}

void resetActionLabel(QPushButton *button, const QString &title)
{
    button->setText(title);
    button->setFont(uiFont(kCaption2));
    button->setIcon(symbolIcon(QStringLiteral("arrow.counterclockwise"), systemOrange(), 10));
    button->setIconSize(QSize(10, 10));
}

QPushButton *orangeResetButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0px; color: %1; }")
                              .arg(cssRgba(systemOrange())));
    resetActionLabel(button, title);
    return button;
}

CanvasRemapHeader::CanvasRemapHeader(const QString &buttonTitle, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new ToneLabel(QStringLiteral("CANVAS REMAP"), kCaption2, ToneLabel::Tone::tertiary, this),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    m_button = orangeResetButton(buttonTitle, this);
    // Hidden until setActive(true); the stretch before it keeps it at the right edge.
    m_button->hide();
    row->addWidget(m_button, 0, Qt::AlignVCenter);
}

void CanvasRemapHeader::setActive(bool active)
{
    m_button->setVisible(active);
}

CanvasOutputBadge::CanvasOutputBadge(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_symbol = new QLabel(this);
    m_text = plainLabel(QString(), this);
    m_text->setFont(uiFont(kCaption2));
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // The triangle is drawn once here; set() only shows or hides it.
    applySymbol();
}

void CanvasOutputBadge::set(bool fits, const CanvasOutput &output)
{
    m_symbol->setVisible(!fits);
    const QString text = canvasOutputText(output);
    if (m_text->text() != text)
        m_text->setText(text);
    setTextColour(m_text, QPalette::WindowText, fits ? systemOrange() : QColor(kRedColor));
}

QString CanvasOutputBadge::text() const
{
    return m_text->text();
}

bool CanvasOutputBadge::warns() const
{
    // isHidden() tells whether the symbol itself was hidden. isVisible() would also be false
    // whenever a parent is not on screen, and a warning in a closed card would go unreported.
    return !m_symbol->isHidden();
}

void CanvasOutputBadge::applySymbol()
{
    m_symbol->setPixmap(
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), kRedColor, 10, 2.0));
}

} // namespace vm
