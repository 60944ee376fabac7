#include "app/HostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

bool HostOptions::Parse(const QStringList& arguments, HostOptions& options, QString& message) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ZevStore: Store Maintenance."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("The database: a SQLite file (created with demo data when missing) or a "
                       "postgresql://user[:password]@host[:port]/name URL; without a password, ~/.pgpass "
                       "and the PG* variables are used."),
        QStringLiteral("path-or-url"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        QStringLiteral("The user of a SQLite file to sign in as (default: your login name); on "
                       "PostgreSQL you are the login you connect with."),
        QStringLiteral("name"));
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("Render the main window on each of its views to PNG files in dir, then exit."),
        QStringLiteral("dir"));
    parser.addOptions({database, user, screenshots});
    if (!parser.parse(arguments)) {
        message = parser.errorText() + QLatin1Char('\n') + parser.helpText();
        return false;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        options.answered = true;
        message = parser.isSet(help) ? parser.helpText()
                                     : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                           QCoreApplication::applicationVersion();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        message = QStringLiteral("Unexpected argument: %1\n").arg(parser.positionalArguments().first()) +
                  parser.helpText();
        return false;
    }
    options.database = parser.value(database);
    options.user = parser.value(user);
    options.screenshotDir = parser.value(screenshots);
    if (parser.isSet(screenshots) && options.screenshotDir.trimmed().isEmpty()) {
        message = QStringLiteral("--screenshots needs a folder.");
        return false;
    }
    return true;
}
