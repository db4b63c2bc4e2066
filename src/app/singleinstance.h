// Only one copy of the program runs at a time on one installation.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // The lock lies in the program's folder (one installation, one database), or in
    // the temporary folder when the program's folder cannot be written.
    explicit SingleInstance(const QString& programdir);
    // True when this is the only running copy; the lock is held until destruction.
    // A lock left by a copy that crashed is taken over.
    bool acquire();

private:
    QString programdir_;
    std::unique_ptr<QLockFile> lock_;
};
