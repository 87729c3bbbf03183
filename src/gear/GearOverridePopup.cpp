/*
 * Return and the button both lead to one commit, which hides the popup, parses the field and emits
 * the number only when the parse gives one. Opening refills the same widget, so text left from an
 * earlier use never carries over.
 */
#include "gear/GearOverridePopup.h"

#include "grid/AnchoredText.h"
#include "model/GearListRows.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vm {

GearOverridePopup::GearOverridePopup(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    m_field = new QLineEdit(this);
    m_field->setFixedWidth(80);
    m_field->setFont(monospacedFont(QFont::Normal));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    row->addWidget(m_field);
    row->addWidget(m_ok);
    // The field takes Return itself, so one key press commits once.
    connect(m_field, &QLineEdit::returnPressed, this, &GearOverridePopup::commit);
    connect(m_ok, &QPushButton::clicked, this, &GearOverridePopup::commit);
}

void GearOverridePopup::open(const QRect &cellOnScreen, int64_t value)
{
    m_field->setText(QString::number(value));
    m_field->selectAll();
    // Sized before the move, because the centring reads the popup's own width.
    adjustSize();
    move(cellOnScreen.center().x() - width() / 2, cellOnScreen.bottom() + 1);
    show();
    activateWindow();
    m_field->setFocus(Qt::PopupFocusReason);
}

void GearOverridePopup::commit()
{
    // A call after the popup has closed ends here, so one opening emits at most one number.
    if (!isVisible())
        return;
    // Closed first, whatever the text holds.
    hide();
    if (const std::optional<int64_t> value = overrideCellValue(m_field->text()))
        emit committed(*value);
}

} // namespace vm
