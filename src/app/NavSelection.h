#pragma once
// What the sidebar has selected (one case: a screen, by id), and the observable holder the
// main window view owns and hands to the sidebar and the editor.

#include <QObject>
#include <QUuid>

#include <optional>

namespace vm {

struct NavSelection
{
    QUuid wallID;

    static NavSelection wall(const QUuid &id) { return NavSelection{id}; }
    friend bool operator==(const NavSelection &, const NavSelection &) = default;
};

class SelectionModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<NavSelection> &value() const { return m_value; }
    // Emits changed only when the value differs from the current one.
    void set(const std::optional<NavSelection> &value);
    void clear() { set(std::nullopt); }

signals:
    void changed(const std::optional<vm::NavSelection> &value);

private:
    std::optional<NavSelection> m_value;
};

} // namespace vm
