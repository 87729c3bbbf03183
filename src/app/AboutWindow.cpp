/*
 * Builds the content of the about window and hands its builder to the window registry.
 * Registration passes a function, so no widget is made until that function runs. The button and
 * both keys all end in the view's own close().
 */
#include "app/AboutWindow.h"

#include "app/AppIdentity.h"
#include "app/UiText.h"
#include "app/WindowRegistry.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace vm {

namespace {

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

QString aboutDescription()
{
    return QStringLiteral("Plans LED video walls and projector screens for live events and installations.");
}

QString aboutVersionText()
{
    // Read from the application at each call, so the version must be set before the view is built;
    // its label keeps the text it got then.
    return QStringLiteral("Version ") + QCoreApplication::applicationVersion();
}

QWidget *makeAboutView()
{
    // Created without a parent, so ownership passes to the caller; the labels, button and
    // shortcuts are its children and go with it.
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("aboutView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(8);

    QLabel *name = centredLabel(QString::fromLatin1(kApplicationName), view);
    name->setObjectName(QStringLiteral("aboutName"));
    QFont nameFont = name->font();
    // Scaled from the label's own font: 10 pt becomes 16 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);

    QLabel *version = centredLabel(aboutVersionText(), view);
    version->setObjectName(QStringLiteral("aboutVersion"));
    QLabel *description = centredLabel(aboutDescription(), view);
    description->setObjectName(QStringLiteral("aboutDescription"));

    layout->addWidget(name);
    layout->addWidget(version);
    layout->addSpacing(6);
    layout->addWidget(description);

    // It closes as a dialog does: with its button, Escape or Return.
    layout->addSpacing(10);
    auto *close = new QPushButton(QStringLiteral("Close"), view);
    close->setObjectName(QStringLiteral("aboutClose"));
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, view, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // The view is a plain QWidget, not a QDialog, so neither key would close it without these
    // shortcuts.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return)}) {
        auto *shortcut = new QShortcut(key, view);
        QObject::connect(shortcut, &QShortcut::activated, view, &QWidget::close);
    }
    return view;
}

void registerAboutWindow(WindowRegistry &registry)
{
    registry.registerWindow({QString::fromLatin1(kAboutWindowID), QStringLiteral("About Velmarind"), QSize(),
                             &makeAboutView});
}

} // namespace vm
