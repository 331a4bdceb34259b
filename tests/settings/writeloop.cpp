// Writes one file over and over until it is killed, as the program writes it: the settings file
// through the access object (a new "Speed" in section "Data" each time), or a page through the
// all-or-nothing writer (version 1, 2, 3, ...). After each write it prints the version it wrote, so
// that the kill test knows which versions are complete. The kill test stops it at random moments.
//
//   test_settings_writer settings|page FILE

#include "settings/inifile.h"
#include "tests/settings/killtestfiles.h"
#include "text/savefile.h"

#include <QString>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

void written(qint64 n)
{
    std::printf("%lld\n", static_cast<long long>(n));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: test_settings_writer settings|page FILE\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        if (std::strcmp(argv[1], "settings") == 0) {
            IniFile ini(path);
            ini.setSection(QStringLiteral("Data"));
            for (int n = 1; n < INT_MAX; ++n) {
                ini.writeInteger(u"Speed", n);
                written(n);
            }
        } else {
            for (qint64 n = 1;; ++n) {
                saveFileAllOrNothing(path, pageBytes(killTestPage(n)));
                written(n);
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
