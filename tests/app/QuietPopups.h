#pragma once
// The offscreen platform warns at every opened combo box list that it cannot raise the
// list or grab the keyboard; the warnings say nothing about the program. Between
// BeginQuietPopups and EndQuietPopups they are dropped, and every other message goes
// to the handler that was in place before.

#include <QString>
#include <QtGlobal>

namespace apptest {

inline QtMessageHandler& HandlerBeforeQuietPopups() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

inline void QuietPopupWarnings(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  if (message.contains(QStringLiteral("does not support raise()")) ||
      message.contains(QStringLiteral("does not support grabbing the keyboard"))) {
    return;
  }
  if (QtMessageHandler previous = HandlerBeforeQuietPopups()) {
    previous(type, context, message);
  }
}

inline void BeginQuietPopups() {
  HandlerBeforeQuietPopups() = qInstallMessageHandler(QuietPopupWarnings);
}

inline void EndQuietPopups() {
  qInstallMessageHandler(HandlerBeforeQuietPopups());
}

}  // namespace apptest
