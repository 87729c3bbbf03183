#pragma once
// A bordered push button of the form whose symbol and caption-size title take a tint, made
// readable on the button's own background in either look.

#include <QColor>
#include <QPushButton>

namespace vm {

class TintedButton : public QPushButton
{
    Q_OBJECT

public:
    TintedButton(const QString &title, const QString &symbol, const QColor &tint, QWidget *parent = nullptr);

    QColor tint() const { return m_tint; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTint();

    QString m_symbol;
    QColor m_tint;
};

} // namespace vm
