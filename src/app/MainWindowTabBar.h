#pragma once
// The main window's tab bar: the tab buttons centred, the status row (auto-save label and
// expert-mode badge) at the leading end.

#include <QAbstractButton>
#include <QWidget>

#include <vector>

namespace vm {

class TabButton : public QAbstractButton
{
    Q_OBJECT

public:
    TabButton(int tag, const QString &title, const QString &icon, QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Drawn at 0.4 opacity (the tour dims the tabs it is not on).
    void setDimmed(bool dimmed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_tag;
    QString m_icon;
    bool m_selected = false;
    bool m_dimmed = false;
};

class TabBar : public QWidget
{
    Q_OBJECT

public:
    explicit TabBar(QWidget *parent = nullptr);

    TabButton *addTab(int tag, const QString &title, const QString &icon);
    const std::vector<TabButton *> &buttons() const { return m_buttons; }
    TabButton *button(int tag) const;
    void setSelectedTag(int tag);
    // While locked every button is disabled and all but the selected one dimmed.
    void setLocked(bool locked);
    // The leading status row; the bar places it.
    void setStatusRow(QWidget *row);
    // Places the buttons and the status row again (after the status row changed size).
    void relayout() { arrange(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tabClicked(int tag);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange();

    std::vector<TabButton *> m_buttons;
    QWidget *m_status = nullptr;
    int m_selected = 0;
};

} // namespace vm
