#pragma once
// One line of plain text that ends in "…" when there is no room for all of it, instead of
// widening its column (names can be any length); line breaks in it show as spaces. text()
// keeps the whole text, and a cut text shows whole in the label's tooltip unless it has one
// of its own.

#include <QFont>
#include <QLabel>
#include <QString>

class QHelpEvent;

namespace vm {

class OneLineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit OneLineLabel(QWidget *parent = nullptr);

    // The text's colour, in every state of the palette.
    void setColor(const QColor &color);

    // One line of the font, whatever the text: a row of labels keeps its height as texts change.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text ends in "…" at the label's present width.
    bool isCut() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownText() const;
    // The text's advance in the font, measured again only when either changed: layouts ask
    // for the size hints of every label of a list on each refresh.
    qreal textAdvance() const;

    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredDpi = 0;
    mutable qreal m_measuredAdvance = -1;
    mutable int m_ellipsisAdvance = -1;
    mutable QString m_shownText;
    mutable int m_shownWidth = -1;
};

// Answers a tooltip request with the whole of a cut text: shown when `text` is not empty,
// else any tip hidden.
void showWholeTextTip(const QHelpEvent *event, QWidget *widget, const QString &text);

} // namespace vm
