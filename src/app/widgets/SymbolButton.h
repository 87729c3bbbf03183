#pragma once
// A plain, borderless button that shows one of our drawn symbols: in a fixed colour, or in the
// palette's secondary text colour (drawn again when the palette changes); faded to 0.3 while
// disabled.

#include <QColor>
#include <QToolButton>

namespace vm {

class SymbolButton : public QToolButton
{
    Q_OBJECT

public:
    // An invalid colour follows the palette's secondary text colour.
    SymbolButton(const QString &symbol, int symbolSize, const QColor &color, QSize frame, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyIcon();

    QString m_symbol;
    int m_size;
    QColor m_color;
};

} // namespace vm
