#pragma once
// What the editor's right column shows while the screen has no width or no height.

#include <QWidget>

class QLabel;

namespace vm {

class EmptyPreviewPlaceholder : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyPreviewPlaceholder(QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace vm
