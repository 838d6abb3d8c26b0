#pragma once

// Another program that holds the program's database: this same benchmark started again as a
// child with --hold FILE, which takes the file's write lock and keeps it until its standard
// input closes.

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace bench {

// In the child, started with --hold FILE: holds the file and gives the exit status; nothing
// otherwise.
inline std::optional<int> holdIfAsked(int argc, char* argv[])
{
    if (argc != 3 || std::strcmp(argv[1], "--hold") != 0)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[2]));
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
            std::fprintf(stderr, "holder: cannot hold %s\n", argv[2]);
            return 1;
        }
        std::printf("held\n");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        q.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    return 0;
}

// Holds the file from another process for as long as it lives.
class DatabaseHolder {
public:
    explicit DatabaseHolder(const QString& file)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), file});
        held_ = process_.waitForReadyRead(10000) && process_.readLine().trimmed() == "held";
    }
    ~DatabaseHolder()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished();
    }
    DatabaseHolder(const DatabaseHolder&) = delete;
    DatabaseHolder& operator=(const DatabaseHolder&) = delete;

    bool held() const { return held_; }

private:
    QProcess process_;
    bool held_ = false;
};

} // namespace bench
