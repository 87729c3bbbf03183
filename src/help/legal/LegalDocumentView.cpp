/*
 * Builds a reader for one plain text: a header row above a text area that takes the remaining
 * height. The constructor does all the work, and the text has to be set before the line spacing,
 * which is merged into the blocks the text creates. registerLegalWindows gives the registry two
 * factories, and each run of one builds a new view.
 */
#include "help/legal/LegalDocumentView.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "app/WindowRegistry.h"
#include "help/HelpWidgets.h"
#include "app/widgets/Divider.h"
#include "help/legal/LegalTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vm {

LegalDocumentView::LegalDocumentView(const QString &title, const QString &content, const QString &systemImage,
                                     QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(560, 460);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *column = columnLayout(this, {});

    auto *header = new QWidget(this);
    auto *row = rowLayout(header, QMargins(24, 20, 24, 14), 12);
    QLabel *symbol = symbolLabel(systemImage, accentInk(windowBackgroundColor(this)), 18, header);
    symbol->setObjectName(QStringLiteral("legalSymbol"));
    QLabel *heading = textLabel(title, uiFont(17, QFont::DemiBold), primaryTextColor(this), header);
    heading->setObjectName(QStringLiteral("legalTitle"));
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    row->addWidget(heading, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the symbol and title stay together at the start of the
    // row.
    row->addStretch(1);
    column->addWidget(header);
    column->addWidget(new Divider(0, this));

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("legalText"));
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selectable, not editable: no caret.
    m_text->setCursorWidth(0);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setFont(uiFont(12.5));
    m_text->document()->setDefaultFont(uiFont(12.5));
    m_text->document()->setDocumentMargin(24);
    // Set as plain text, so characters that look like markup are shown as they are.
    m_text->setPlainText(content);
    // 4 more between the lines, on every block (a plain text is one block per line).
    QTextCursor cursor(m_text->document());
    // This cursor is separate from the text view's own, so selecting everything with it shows no
    // highlight.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(4, QTextBlockFormat::LineDistanceHeight);
    // Merging changes only the line height and leaves the blocks' other properties alone. It
    // reaches only blocks that already exist, hence its place after setPlainText.
    cursor.mergeBlockFormat(spacing);
    m_text->moveCursor(QTextCursor::Start);
    // With stretch 1 here and none on the header, extra window height goes to the text.
    column->addWidget(m_text, 1);
}

void registerLegalWindows(WindowRegistry &registry)
{
    // The document is fetched inside the factory, not at registration. The view is made without a
    // parent, so whoever runs the factory has to take ownership of it.
    registry.registerWindow({QString::fromLatin1(kTermsWindowID), QStringLiteral("Terms of Service"), QSize(640, 520), [] {
                                 return new LegalDocumentView(QStringLiteral("Terms of Service"), termsOfServiceText(),
                                                              QStringLiteral("doc.text"));
                             }});
    registry.registerWindow({QString::fromLatin1(kPrivacyWindowID), QStringLiteral("Privacy Policy"), QSize(640, 520), [] {
                                 return new LegalDocumentView(QStringLiteral("Privacy Policy"), privacyPolicyText(),
                                                              QStringLiteral("lock.shield"));
                             }});
}

} // namespace vm
