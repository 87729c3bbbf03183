#pragma once
// A selectable card of the welcome screen (units, power standard): a radio mark and a label over
// a detail line, tinted with the accent colour while selected.

#include "app/HoverButton.h"
#include <QString>

namespace vm {

class UnitOptionCard : public HoverButton
{
    Q_OBJECT

public:
    UnitOptionCard(const QString &label, const QString &detail, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    const QString &detail() const { return m_detail; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_detail;
    bool m_selected = false;
};

} // namespace vm
