/*
 * Builds a modal dialog around one line edit and maps its buttons and the Return key to the
 * dialog's accept and reject. value() reads the live field, so a caller asks for it after the
 * dialog closes and before destroying it.
 */
#include "app/RenameSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

RenameSheet::RenameSheet(const QString &title, const QString &value, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    // With a parent only its window is blocked; without one the whole application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedWidth(320);

    auto *heading = new QLabel(title, this);
    // QLabel would otherwise detect markup in the title and render it.
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::DemiBold);
    headingFont.setPointSizeF(headingFont.pointSizeF() + 1);
    heading->setFont(headingFont);

    m_field = new QLineEdit(value, this);
    m_field->setPlaceholderText(QStringLiteral("Name"));
    m_field->setFixedWidth(260);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // Push buttons in a dialog are auto-default from the start, and a focused Cancel would then
    // take Return from OK.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_field, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(m_field, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
}

QString RenameSheet::value() const
{
    return m_field->text();
}

} // namespace vm
