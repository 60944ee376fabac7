#pragma once

#include "database/Backend.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3_context;
struct sqlite3_value;
struct pg_conn;

// One open Qt SQL connection with the settings the host needs, and the few ways to run SQL on it. Every
// failure is raised as the driver's error (DriverError); nothing here returns a silent false.
class SqlSession {
public:
    // A SQLite file path, or a "postgresql://user:password@host:port/database" URL; "?schema=NAME" on the
    // URL puts the session in that schema.
    static std::shared_ptr<SqlSession> Open(const QString& target);
    ~SqlSession();
    SqlSession(const SqlSession&) = delete;
    SqlSession& operator=(const SqlSession&) = delete;

    Backend backend() const { return m_backend; }
    QSqlDatabase database() const;
    const QString& target() const { return m_target; }
    // SQLite: the person the change history names for this connection's changes (zev_current_user() in
    // SQL); without one, the computer's account. PostgreSQL names the login itself.
    void setUser(const QString& user);

    // Prepares, binds positional values and runs; forward-only so rows stream.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // First column of the first row; a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // The first row's values, empty when there is none. For a read run on every save: prepared once per
    // connection.
    QVariantList firstRow(const QString& sql, const QVariantList& values = {});
    // Statements without values, such as schema definitions.
    void execute(const QString& sql);
    // A prepared statement to be run many times with runPrepared (bulk loading).
    QSqlQuery prepare(const QString& sql);
    void runPrepared(QSqlQuery& query, const QVariantList& values);

    // write: SQLite takes the write lock at once, so two writers queue on the busy timeout instead of
    // deadlocking.
    void begin(bool write = true);
    void commit();
    void rollback() noexcept;
    bool inTransaction() const { return m_inTransaction; }

    // Rows still being read inside the session's transaction: before any other statement runs, readRest
    // takes the rest of them and ends that transaction. One at a time; the holder lets go when done.
    void holdFor(std::function<void()> readRest) { m_hold = std::move(readRest); }
    void releaseHold() noexcept { m_hold = nullptr; }
    // libpq's handle under a PostgreSQL session; nullptr otherwise.
    pg_conn* postgresHandle() const;
    // Raises the driver's failure: the transaction ends, and a lost connection is closed so that the next
    // call opens it again.
    [[noreturn]] void fail(const QSqlError& error);

    // Test hook: the statement-th statement inside the next transaction (COMMIT included, BEGIN not) fails,
    // or the connection is lost right before it. 0 disarms. Unarmed it costs one comparison per statement.
    enum class Fault { Fail, Drop };
    void injectFault(int statement, Fault fault = Fault::Fail);
    // Armed and not reached yet.
    bool faultPending() const { return m_faultAt > 0; }

private:
    SqlSession(Backend backend, QString name, QString target, QString schema);
    // The settings every new connection gets.
    void configure();
    // Opens the connection again after it was lost; raises the reason when the database cannot be reached.
    void reconnect();
    bool alive();
    void settle() {
        if (m_hold) [[unlikely]]
            std::exchange(m_hold, nullptr)();
    }
    void countStatement() {
        if (m_faultAt > 0 && m_inTransaction) [[unlikely]]
            reachStatement();
    }
    void reachStatement();
    static void CurrentUser(sqlite3_context* context, int, sqlite3_value**);
    static QVariantList RowOf(QSqlQuery& query);

    Backend m_backend;
    QString m_name;
    QString m_target;
    QString m_schema;
    bool m_inTransaction = false;
    int m_faultAt = 0;
    int m_statements = 0;
    Fault m_fault = Fault::Fail;
    QByteArray m_user;
    // The one-row reads (firstRow) and, on SQLite, the writes prepared so far, by their text.
    QHash<QString, QSqlQuery> m_prepared;
    std::function<void()> m_hold;
};
