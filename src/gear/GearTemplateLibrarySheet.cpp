/*
 * Shows a scrollable list of templates, each with either an add button or a check mark. The
 * constructor builds a row per template through buildRow, which records the widgets in m_rows, and
 * then sets the marks through setExistingNames. A click on the add button just calls the callback;
 * the row changes its mark when setExistingNames is next called with a set holding the name.
 */
#include "gear/GearTemplateLibrarySheet.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "gear/GearSheetHeader.h"
#include "model/GearTemplateTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr int kMarkSize = 18;

// Makes a small coloured label for a row's detail and notes lines. The text is flattened to one
// line first, so line breaks in notes do not make the row taller.
QLabel *captionLabel(const QString &text, qreal size, const QColor &color, QWidget *parent)
{
    auto *label = plainLabel(oneLineText(text), parent);
    label->setFont(uiFont(size));
    label->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(color)));
    return label;
}

} // namespace

GearTemplateLibrarySheet::GearTemplateLibrarySheet(std::vector<GearTemplate> items,
                                                   const QSet<QString> &existingNames,
                                                   std::function<void(const GearTemplate &)> onAdd, QWidget *parent)
    : QDialog(parent), m_onAdd(std::move(onAdd))
{
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Template Library"));
    setFixedSize(kWidth, kHeight);

    // Created without a parent because the scroll area takes ownership in setWidget below.
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    QPalette background = list->palette();
    background.setColor(QPalette::Window, controlBackgroundColor(this));
    list->setPalette(background);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Sized before the loop so that entry i belongs to template i and buildRow can fill it by
    // reference.
    m_rows.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rows->addWidget(buildRow(items[i], list, m_rows[i]));
        rows->addWidget(new Divider(16, list));
    }
    // The scroll area stretches the list to its viewport; this takes up the surplus so that a few
    // rows stay together at the top.
    rows->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildGearSheetHeader(this, QStringLiteral("Template Library"),
                                           QStringLiteral("Tap + to add a template to your project.")));
    layout->addWidget(new Divider(0, this));
    layout->addWidget(scroll, 1);

    // Needs the finished rows: until this call neither mark has been chosen and the names have no
    // colour.
    setExistingNames(existingNames);
}

// Fills the given Row with the template and its widgets and returns the row's widget for the list
// layout. The texts get all the stretch, which pushes the marks to the right edge.
QWidget *GearTemplateLibrarySheet::buildRow(const GearTemplate &item, QWidget *parent, Row &row)
{
    row.item = item;
    row.widget = new QWidget(parent);
    auto *line = new QHBoxLayout(row.widget);
    line->setContentsMargins(16, 8, 16, 8);
    line->setSpacing(10);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    row.name = plainLabel(oneLineText(item.name), row.widget);
    row.name->setFont(uiFont(13, QFont::Medium));
    texts->addWidget(row.name);
    auto *detail = new QHBoxLayout;
    detail->setSpacing(6);
    detail->addWidget(captionLabel(displayText(item.category), 10, secondaryTextColor(this), row.widget));
    detail->addWidget(captionLabel(QStringLiteral("·"), 10, tertiaryTextColor(this), row.widget));
    detail->addWidget(captionLabel(quantityRuleDescription(item), 10, secondaryTextColor(this), row.widget));
    detail->addStretch(1);
    texts->addLayout(detail);
    if (!item.notes.isEmpty())
        texts->addWidget(captionLabel(item.notes, 10, tertiaryTextColor(this), row.widget));
    line->addLayout(texts, 1);

    row.add = symbolButton(QStringLiteral("plus.circle"), controlAccentColor(), kMarkSize,
                           QStringLiteral("Add to project"), row.widget);
    // Captures its own copy of the template, so the click does not depend on the caller's list,
    // which is gone once the constructor returns.
    connect(row.add, &QToolButton::clicked, this, [this, item] { m_onAdd(item); });
    row.added = new QLabel(row.widget);
    row.added->setPixmap(symbolPixmap(QStringLiteral("checkmark.circle.fill"), systemGreen(), kMarkSize,
                                      devicePixelRatioF()));
    row.added->setToolTip(QStringLiteral("Already added to project"));
    line->addWidget(row.add, 0, Qt::AlignVCenter);
    line->addWidget(row.added, 0, Qt::AlignVCenter);
    return row.widget;
}

// Compares names exactly as stored, not as flattened for display, so a difference in case counts
// as another name. Both directions work: a name that has left the set gets its add button back.
void GearTemplateLibrarySheet::setExistingNames(const QSet<QString> &names)
{
    const QString primary = cssRgba(primaryTextColor(this));
    const QString secondary = cssRgba(secondaryTextColor(this));
    for (Row &row : m_rows) {
        const bool added = names.contains(row.item.name);
        // Skips rows whose marks are already right, which avoids needless style sheet changes. The
        // test uses isHidden, not isVisible, since isVisible is false for every child while the
        // sheet itself is not shown.
        if (row.add->isHidden() == added && row.added->isHidden() == !added)
            continue;
        row.add->setHidden(added);
        row.added->setHidden(!added);
        row.name->setStyleSheet(QStringLiteral("color: %1").arg(added ? secondary : primary));
    }
}

bool GearTemplateLibrarySheet::isMarkedAdded(int row) const
{
    // Reads the state from the button itself, so there is no separate flag to keep in step. A row
    // out of range, negative ones included, makes at() throw.
    return m_rows.at(static_cast<size_t>(row)).add->isHidden();
}

} // namespace vm
