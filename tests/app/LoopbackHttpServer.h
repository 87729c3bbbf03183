#pragma once
// A tiny HTTP responder on 127.0.0.1 (any free port) for tests of code that makes requests.
// Every request gets the same scripted answer; the connection closes after it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace vm::test {

class LoopbackHttpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool sendContentLength = true;
        // Accept the request and never answer.
        bool silent = false;
    };

    LoopbackHttpServer()
    {
        m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { acceptAll(); });
    }

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString address(const QString &path = QStringLiteral("/lookup")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }

    Answer answer;
    // The request line of every request, in order ("GET /lookup?... HTTP/1.1").
    QStringList requests;

private:
    void acceptAll()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const qsizetype lineEnd = buffer->indexOf("\r\n");
                requests << QString::fromLatin1(buffer->left(lineEnd));
                buffer->clear();
                respond(*socket);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void respond(QTcpSocket &socket)
    {
        if (answer.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        head += "Content-Type: application/json\r\n";
        if (answer.sendContentLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket.write(head);
        socket.write(answer.body);
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
};

} // namespace vm::test
