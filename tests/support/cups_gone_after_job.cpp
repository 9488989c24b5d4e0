// Loaded with LD_PRELOAD into the program under test: the print system ends as soon as a job
// has been handed over to it. From then on the program finds no scheduler (no connection, no
// list of jobs), as when cupsd dies during the job, without stopping the scheduler the other
// tests share.
#include <dlfcn.h>

namespace {

bool gone = false;

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// Whichever way the job is handed over, the scheduler is gone once it is.
int cupsPrintFile(const char* name, const char* file, const char* title, int options,
                  void* option) {
    using Function = int (*)(const char*, const char*, const char*, int, void*);
    static const auto real = next<Function>("cupsPrintFile");
    const int job = real != nullptr ? real(name, file, title, options, option) : 0;
    gone = true;
    return job;
}

int cupsPrintFile2(void* http, const char* name, const char* file, const char* title, int options,
                   void* option) {
    using Function = int (*)(void*, const char*, const char*, const char*, int, void*);
    static const auto real = next<Function>("cupsPrintFile2");
    const int job = real != nullptr ? real(http, name, file, title, options, option) : 0;
    gone = true;
    return job;
}

int cupsFinishDocument(void* http, const char* name) {
    using Function = int (*)(void*, const char*);
    static const auto real = next<Function>("cupsFinishDocument");
    const int status = real != nullptr ? real(http, name) : 0;
    gone = true;
    return status;
}

int cupsGetJobs2(void* http, void** jobs, const char* name, int mine, int which) {
    using Function = int (*)(void*, void**, const char*, int, int);
    static const auto real = next<Function>("cupsGetJobs2");
    if (gone || real == nullptr) {
        *jobs = nullptr;
        return -1;
    }
    return real(http, jobs, name, mine, which);
}

void* httpConnect2(const char* host, int port, void* addresses, int family, int encryption,
                   int blocking, int msec, int* cancel) {
    using Function = void* (*)(const char*, int, void*, int, int, int, int, int*);
    static const auto real = next<Function>("httpConnect2");
    if (gone || real == nullptr) {
        return nullptr;
    }
    return real(host, port, addresses, family, encryption, blocking, msec, cancel);
}
}
