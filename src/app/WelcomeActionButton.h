#pragma once
// One of the welcome screen's two big actions ("New Project", "Open Project…"): a symbol, a
// title over a subtitle and a chevron, on a rounded fill that brightens under the pointer.

#include "app/HoverButton.h"
#include <QString>

namespace vm {

class WelcomeActionButton : public HoverButton
{
    Q_OBJECT

public:
    WelcomeActionButton(const QString &icon, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    const QString &icon() const { return m_icon; }
    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_title;
    QString m_subtitle;
};

} // namespace vm
