#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace host::certificates {

// Answers the message boxes that come up while it lives (the host's and a library's), for
// runs without a user: the command-line print and tests. Each box is recorded and closed with
// its default answer.
class MessageBoxAnswerer : public QObject {
  public:
    explicit MessageBoxAnswerer(QObject* parent = nullptr);

    // "caption: text" of every box answered, in order.
    const QStringList& messages() const { return messages_; }
    // Called with each message as it is answered.
    std::function<void(const QString& message)> onMessage;

  private:
    void answer();

    QTimer timer_;
    QStringList messages_;
};

}  // namespace host::certificates
