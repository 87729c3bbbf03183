#pragma once
// A legal document in a window of its own: a header with a symbol and the title, and below it
// the whole text, scrollable and selectable, exactly as written.

#include <QString>
#include <QWidget>

class QTextEdit;

namespace vm {

class WindowRegistry;

class LegalDocumentView : public QWidget
{
    Q_OBJECT

public:
    LegalDocumentView(const QString &title, const QString &content, const QString &systemImage,
                      QWidget *parent = nullptr);

    QTextEdit *textView() const { return m_text; }

private:
    QTextEdit *m_text = nullptr;
};

// Registers the "terms" and "privacy" windows ("Terms of Service", "Privacy Policy"), 640 × 520.
void registerLegalWindows(WindowRegistry &registry);

} // namespace vm
