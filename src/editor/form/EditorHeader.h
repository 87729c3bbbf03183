#pragma once
// The form's header: the screen's colour bar and name, or for a group's first screen the group
// name written into every member, above a caption. It reports every change of the screen's
// name to the tour, whoever made it.

#include <QString>
#include <QWidget>

class QLineEdit;

namespace vm {

class EditorContext;
class Swatch;
class ToneLabel;
struct ScreenWall;

class EditorHeader : public QWidget
{
    Q_OBJECT

public:
    EditorHeader(EditorContext &context, QWidget *parent = nullptr);

    // Runs the name hook against the name seen last, then shows the screen.
    void refresh(const ScreenWall &wall);

    Swatch *colorBar() const { return m_bar; }
    // "Screen Name", or "Group Name" for a group's first screen.
    QLineEdit *nameField() const { return m_name; }
    ToneLabel *caption() const { return m_caption; }

private:
    EditorContext &m_context;
    Swatch *m_bar = nullptr;
    QLineEdit *m_name = nullptr;
    ToneLabel *m_caption = nullptr;
    bool m_groupName = false;
    QString m_seenName;
};

} // namespace vm
