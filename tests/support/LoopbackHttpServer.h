#pragma once
// A tiny HTTP responder on 127.0.0.1 (any free port) for tests of code that makes requests.
// It reads each request whole (head and a Content-Length body), records it, and gives every
// request the same scripted answer; the connection closes after it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <utility>

namespace vm::test {

class LoopbackHttpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool sendContentLength = true;
        // Further header lines, such as a "Location" for a redirect.
        QList<std::pair<QByteArray, QByteArray>> headers;
        // Accept the request and never answer.
        bool silent = false;
        // Close the connection without a word once the request is in.
        bool hangUp = false;
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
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
    // Stops listening: later connections to port() are refused.
    void close() { m_server.close(); }

    Answer answer;
    // The request line of every request, in order ("GET /lookup?... HTTP/1.1").
    QStringList requests;
    // Every request whole, in the same order.
    QList<Request> received;
    // Connections accepted, whether or not a whole request came over them.
    int connections = 0;

private:
    void acceptAll()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connections;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (takeRequest(*buffer))
                    respond(*socket);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Records the request once the buffer holds all of it.
    bool takeRequest(QByteArray &buffer)
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return false;
        const QByteArray requestLine = lines.first().trimmed();
        const QList<QByteArray> parts = requestLine.split(' ');
        request.method = parts.value(0);
        request.path = parts.value(1);
        request.body = buffer.mid(headEnd + 4, length);
        requests << QString::fromLatin1(requestLine);
        received << request;
        buffer.clear();
        return true;
    }

    void respond(QTcpSocket &socket)
    {
        if (answer.silent)
            return;
        if (answer.hangUp) {
            socket.disconnectFromHost();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        head += "Content-Type: application/json\r\n";
        if (answer.sendContentLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        for (const auto &[name, value] : answer.headers)
            head += name + ": " + value + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket.write(head);
        socket.write(answer.body);
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
};

} // namespace vm::test
