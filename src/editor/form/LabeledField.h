#pragma once
// A field of the form with its small label above it, taking the full width it is given.

#include <QWidget>

class QLabel;

namespace vm {

class LabeledField : public QWidget
{
    Q_OBJECT

public:
    LabeledField(const QString &label, QWidget *content, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    void setLabelText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QLabel *m_label = nullptr;
};

} // namespace vm
