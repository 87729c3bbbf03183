#pragma once
// A row of equal segments of which exactly one is selected, as one control; a segment shows
// its text, after a symbol when it has one.

#include <QStringList>
#include <QWidget>

namespace vm {

class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedControl(const QStringList &labels, QWidget *parent = nullptr);

    // Symbol names (SymbolIcons) drawn before the texts, one per segment.
    void setSymbols(const QStringList &symbolNames);

    int currentIndex() const { return m_current; }
    // Selects without announcing it.
    void setCurrentIndex(int index);
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user chose another segment; a click on the selected one announces nothing.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int index);
    int symbolSize() const;

    QStringList m_labels;
    QStringList m_symbols;
    int m_current = 0;
};

} // namespace vm
