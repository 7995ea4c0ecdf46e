// Stands in for the external updater in the update tests. Like the real one it takes no
// arguments and reads the job file beside itself. It records what it found in
// "fake_updater_record.txt" beside itself:
//   line 1: its process id
//   line 2: the number of arguments it got
//   line 3: its working folder
//   then:   the job file's bytes, or "<no job file>"
// and then sleeps for the milliseconds written in "fake_updater_sleep_ms", if that file exists.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

int main(int argc, char**)
{
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path dir = self.parent_path();

    std::string job = "<no job file>";
    if (std::ifstream in(dir / "Ethernet_Update.xml", std::ios::binary); in)
        job.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    std::ostringstream record;
    record << ::getpid() << '\n' << (argc - 1) << '\n' << fs::current_path().string() << '\n' << job;
    // Written beside and renamed, so that a reader never sees half a record.
    const fs::path tmp = dir / "fake_updater_record.tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << record.str();
    }
    fs::rename(tmp, dir / "fake_updater_record.txt");

    long sleepMs = 0;
    if (std::ifstream in(dir / "fake_updater_sleep_ms"); in) in >> sleepMs;
    if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    return 0;
}
