/*
 * Builds a sheet's top row from two stacked labels and a flat icon button wired to the dialog's
 * reject. The button comes from a general helper declared for other callers too. Each widget gets
 * a parent, so Qt deletes it along with the sheet.
 */
#include "gear/GearSheetHeader.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {

QToolButton *symbolButton(const QString &symbol, const QColor &color, int size, const QString &toolTip,
                          QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol, color, size));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    // The close button below passes an empty text and so gets no tooltip.
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

QWidget *buildGearSheetHeader(QDialog *sheet, const QString &title, const QString &caption)
{
    auto *header = new QWidget(sheet);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 20, 20, 20);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = plainLabel(title, header);
    heading->setFont(uiFont(17, QFont::DemiBold));
    auto *line = plainLabel(caption, header);
    line->setFont(uiFont(10));
    // The colour goes into the style sheet as text at this moment, so a later palette change does
    // not reach the label by itself.
    line->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(sheet))));
    texts->addWidget(heading);
    texts->addWidget(line);
    row->addLayout(texts);
    row->addStretch(1);
    QToolButton *close = symbolButton(QStringLiteral("xmark.circle.fill"), secondaryTextColor(sheet), 18, {}, header);
    close->setObjectName(QStringLiteral("close"));
    QObject::connect(close, &QToolButton::clicked, sheet, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignVCenter);
    return header;
}

} // namespace vm
