/*
 * Writes a tool's output to a hidden temporary file in the destination's folder, then moves it
 * into place only when commit is called. The constructor creates that file and registers it with
 * setFileToRemove. commit renames it over the destination and clears the registration. If commit
 * never ran, the destructor clears the registration and deletes the temporary file.
 */
#include "AtomicOutput.h"

#include "Paths.h"
#include "Termination.h"
#include "ToolFailure.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toolkit {

AtomicOutput::AtomicOutput(std::string destination)
    : destination_(std::move(destination)) {
    if (destination_.empty())
        throw ToolFailure("no output file given");
    struct stat facts = {};
    if (stat(destination_.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode))
        throw ToolFailure("cannot write " + destination_ + ": it is a folder");

    std::string pattern = folderOf(destination_) + "/." + fileNameOf(destination_) + ".part-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0)
        throw ToolFailure("cannot write " + destination_ + ": " + systemError(errno));
    // mkstemp makes the file private; give it the permissions an ordinary new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    temporaryPath_ = name.data();
    setFileToRemove(temporaryPath_);
}

AtomicOutput::~AtomicOutput() {
    if (!committed_) {
        setFileToRemove({});
        unlink(temporaryPath_.c_str());
    }
}

void AtomicOutput::commit() {
    if (std::rename(temporaryPath_.c_str(), destination_.c_str()) != 0)
        throw ToolFailure("cannot write " + destination_ + ": " + systemError(errno));
    committed_ = true;
    setFileToRemove({});
}

} // namespace toolkit
