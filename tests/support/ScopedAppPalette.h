#pragma once
// The application's palette for screenshots in either appearance.

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace vm::test {

// A dark application palette, as a dark desktop theme gives one.
inline QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, QColor(55, 55, 60));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(55, 55, 60));
    p.setColor(QPalette::ToolTipText, QColor(235, 235, 235));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    return p;
}

// Sets the application's palette for its lifetime: the light one Qt starts with, or the dark one.
class ScopedAppPalette
{
public:
    explicit ScopedAppPalette(bool dark) : m_saved(QApplication::palette())
    {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    }
    ~ScopedAppPalette() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

} // namespace vm::test
