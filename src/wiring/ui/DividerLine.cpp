/*
 * Builds a plain line frame that takes its colour from the palette's Mid role; the parent owns it.
 */
#include "wiring/ui/DividerLine.h"

#include <QFrame>

namespace vm {

QFrame *dividerLine(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace vm
