// The yardstick of the motion benchmark: the least a process can do with a
// HID node that carries a moving mouse. It opens the node (a hidraw device
// file, or a socket of an emulated root), reads each report once and drops
// it, until the node goes away.
// Usage: bare_node_reader NODE

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int OpenNode(const char* path) {
    struct stat status {};
    if (stat(path, &status) != 0) {
        return -1;
    }
    if (!S_ISSOCK(status.st_mode)) {
        return open(path, O_RDONLY | O_CLOEXEC);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path) {
        return -1;
    }
    std::strcpy(address.sun_path, path);
    const int descriptor = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (descriptor >= 0 &&
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bare_node_reader NODE\n", stderr);
        return 2;
    }
    const int descriptor = OpenNode(argv[1]);
    if (descriptor < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::uint8_t report[16384];
    for (;;) {
        const ssize_t received = read(descriptor, report, sizeof report);
        if (received <= 0) {
            break;
        }
    }
    close(descriptor);
    return 0;
}
