#pragma once
// One recently used project file on the welcome screen: its name without the extension over
// the folder that holds it, with "~" for the home folder.

#include <QAbstractButton>
#include <QString>

namespace vm {

class RecentProjectRow : public QAbstractButton
{
    Q_OBJECT

public:
    explicit RecentProjectRow(const QString &url, QWidget *parent = nullptr);

    const QString &url() const { return m_url; }
    bool isHovered() const { return m_hovered; }

    // The file's name with its last extension removed ("Main Stage.ledproject" -> "Main Stage").
    static QString fileTitle(const QString &path);
    // The folder holding the file; when it is the home folder or lies inside it, that beginning
    // reads "~" ("/home/ana/Shows/x.ledproject" -> "~/Shows"), else the full path.
    static QString folderDisplayPath(const QString &path, const QString &homePath);
    static QString folderDisplayPath(const QString &path);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_url;
    QString m_title;
    QString m_folder;
    bool m_hovered = false;
};

} // namespace vm
