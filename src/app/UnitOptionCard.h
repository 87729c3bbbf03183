#pragma once
// A selectable card of the welcome screen (units, power standard): a radio mark and a label over
// a detail line, tinted with the accent colour while selected.

#include <QAbstractButton>
#include <QString>

namespace vm {

class UnitOptionCard : public QAbstractButton
{
    Q_OBJECT

public:
    UnitOptionCard(const QString &label, const QString &detail, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    const QString &detail() const { return m_detail; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_label;
    QString m_detail;
    bool m_selected = false;
    bool m_hovered = false;
};

} // namespace vm
