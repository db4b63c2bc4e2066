/*
 * Sets the application's names and version, and makes event delivery the last place that catches
 * exceptions.
 */
#include "app/ui/larkapplication.h"

#include "app/prompter.h"

#include <exception>

LarkApplication::LarkApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Larkspire"));
    setApplicationDisplayName(QStringLiteral("Larkspire"));
    setApplicationVersion(QStringLiteral(LARKSPIRE_VERSION));
}

bool LarkApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        prompter().notice(QStringLiteral("Larkspire"), QString::fromUtf8(e.what()));
    }
    return false;
}
