// mime_type_of [--by-name] FILE...: prints, one a line, the MIME type that
// Qt's view of the shared MIME database gives each file (as the editor's file
// dialogs and Qt-based file managers see it): from its name and content, or
// with --by-name from its name alone.

#include <cstdio>
#include <cstring>

#include <QMimeDatabase>
#include <QString>

int main(int argc, char** argv) {
    const QMimeDatabase database;
    QMimeDatabase::MatchMode mode = QMimeDatabase::MatchDefault;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--by-name") == 0) {
        mode = QMimeDatabase::MatchExtension;
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        const QString name = database.mimeTypeForFile(QString::fromLocal8Bit(argv[i]), mode).name();
        std::printf("%s\n", name.toUtf8().constData());
    }
    return 0;
}
