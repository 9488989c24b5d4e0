// A fixture for tools/check-platform-calls.sh: one POSIX call it must find (line 6), and
// mentions it must let pass: prose about fsync(), a message, members and other namespaces.
#include <cstdio>

void flush(int fd, QFile& file, std::string& message) {
    ::fsync(fd);
    message = "fsync(fd) failed";
    file.open(QIODevice::ReadOnly);
    QFile::rename(a, b);
    std::rename(a, b);
}

// Our own functions may share a name with a POSIX call; only ::write is the system's.
struct TWriter {
    std::string write(const TBox& frame);
    std::string document() { return write(frame_); }
};
