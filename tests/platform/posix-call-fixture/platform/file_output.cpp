// A fixture: the platform files may make POSIX calls.
#include <unistd.h>

void sync(int fd) { ::fsync(fd); }
