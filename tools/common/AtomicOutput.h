#pragma once

#include <string>

// An output file written under a temporary name in its destination folder and renamed into place only once it
// is complete: a tool that fails or is stopped leaves whatever was at the destination as it was.
namespace toolkit {

class AtomicOutput final {
public:
    // Creates the temporary file; throws ToolFailure ("cannot write …") when the folder does not exist, is
    // not writable, or the destination is a folder.
    explicit AtomicOutput(std::string destination);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    const std::string& destination() const { return destination_; }
    const std::string& temporaryPath() const { return temporaryPath_; }

    // Renames the temporary file onto the destination; throws ToolFailure when that fails.
    void commit();

private:
    std::string destination_;
    std::string temporaryPath_;
    bool committed_ = false;
};

} // namespace toolkit
