#pragma once
// A titled section of the editor's form: the title in small upper-case letters above the content.

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vm {

class FormSection : public QWidget
{
    Q_OBJECT

public:
    FormSection(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    // The content goes here, below the title.
    QVBoxLayout *contentLayout() const { return m_content; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QLabel *m_title = nullptr;
    QVBoxLayout *m_content = nullptr;
};

} // namespace vm
