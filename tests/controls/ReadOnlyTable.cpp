#include "ReadOnlyTable.h"

#include "LabelFixture.h"

#include <QFile>
#include <unistd.h>

namespace {

// While it lives, the real user id is an unprivileged one; the effective id stays.
class UnprivilegedRealUser {
public:
    UnprivilegedRealUser()
        : root_(getuid() == 0) {
        constexpr uid_t nobody = 65534;
        if (root_ && setresuid(nobody, 0, 0) != 0)
            qFatal("cannot take an unprivileged real user id");
    }
    ~UnprivilegedRealUser() {
        if (root_ && setresuid(0, 0, 0) != 0)
            qFatal("cannot take the real user id back");
    }
    UnprivilegedRealUser(const UnprivilegedRealUser&) = delete;
    UnprivilegedRealUser& operator=(const UnprivilegedRealUser&) = delete;

private:
    bool root_;
};

} // namespace

void OpenReadOnly(LabelFixture& fixture) {
    // Everyone may find and read the configuration and the table; nobody may write the table.
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(fixture.Directory(), readable | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(fixture.ConfigPath(), readable | QFile::WriteOwner);
    QFile::setPermissions(fixture.TablePath(), readable);
    const UnprivilegedRealUser user;
    fixture.table.Open();
}
