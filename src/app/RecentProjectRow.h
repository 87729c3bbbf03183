#pragma once
// One recently used project file on the welcome screen: its name without the extension over
// the folder that holds it, with "~" for the home folder.

#include "app/HoverButton.h"
#include <QString>

namespace vm {

class RecentProjectRow : public HoverButton
{
    Q_OBJECT

public:
    explicit RecentProjectRow(const QString &url, QWidget *parent = nullptr);

    const QString &url() const { return m_url; }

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

private:
    QString m_url;
    QString m_title;
    QString m_folder;
};

} // namespace vm
