#pragma once
// A text field whose entry runs from the user's first edit to Return, a focus loss or Escape.
// Every number field of the editor is one, so whatever writes the project or puts it aside ends
// each open entry first by walking the window's fields (endEntriesIn), as Return ends it: a field
// added later is covered without a hook of its own.

#include <QLineEdit>

namespace vm {

class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EntryField(QWidget *parent = nullptr);

    // Whether the user edited the text since the entry last ended.
    bool isEditing() const { return m_editing; }
    // Ends an entry the user is making as Return does; nothing when there is none.
    void endEntry();
    // Stores what Return would store and leaves the entry open: the text stays as typed and the
    // entry keeps the value it began from, so a write in the middle of it (the autosave) does
    // not split it in two.
    void storeEntry();

    // Every open entry of the fields under root: ended as Return ends it, or stored and left
    // open (keepOpen). A field an ending removes is passed over.
    static void endEntriesIn(QWidget *root, bool keepOpen);

signals:
    // Return, a focus loss or endEntry: the entry ends with the text as it stands.
    void commitRequested();
    // storeEntry: the text as it stands is stored, the entry stays open.
    void storeRequested();
    // Escape: the entry ends with the value it began from.
    void revertRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void requestCommit();

    bool m_editing = false;
};

} // namespace vm
