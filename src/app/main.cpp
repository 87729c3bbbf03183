#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmarind"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmarind"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMARIND_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmarind"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
