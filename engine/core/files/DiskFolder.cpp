#include "files/DiskFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "files/DiskEntry.h"

namespace sweepwell {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Only every kAnchorEvery-th level of a walk keeps its folder's descriptor while it lives; the
// others close theirs when the walk goes deeper and reopen it from the nearest ancestor that
// kept one. So a walk 10,000 folders deep holds some 600 descriptors, not 10,000, and a
// reopening is one call: fewer than kAnchorEvery names of at most 255 bytes fit in one path.
constexpr std::size_t kAnchorEvery = 16;

struct Node {
    std::shared_ptr<Node> Parent;
    std::string Name;  // own name in the parent
    std::size_t Depth = 0;
    FileIdentity Identity;
    FileDescriptor Descriptor;

    [[nodiscard]] bool IsAnchor() const { return Depth % kAnchorEvery == 0; }
};

[[noreturn]] void Fail(int error) {
    throw std::runtime_error(SystemErrorText(error));
}

FileIdentity IdentityOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        Fail(errno);
    }
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// The node's descriptor, reopened when the walk closed it.
int Acquire(Node& node) {
    if (node.Descriptor.IsOpen()) {
        return node.Descriptor.Get();
    }
    std::string relative = node.Name;
    const Node* anchor = node.Parent.get();
    while (anchor != nullptr && !anchor->Descriptor.IsOpen()) {
        relative.insert(0, anchor->Name + "/");
        anchor = anchor->Parent.get();
    }
    if (anchor == nullptr) {
        Fail(EBADF);  // cannot be: the first folder of a walk is an anchor
    }
    FileDescriptor reopened(::openat(anchor->Descriptor.Get(), relative.c_str(), kFolderFlags));
    if (!reopened.IsOpen()) {
        Fail(errno);
    }
    if (IdentityOf(reopened.Get()) != node.Identity) {
        throw std::runtime_error("it was moved or replaced during the analysis");
    }
    node.Descriptor = std::move(reopened);
    return node.Descriptor.Get();
}

class DiskFolder final : public Folder {
public:
    explicit DiskFolder(std::shared_ptr<Node> node) : node_(std::move(node)) {}

    [[nodiscard]] std::vector<FolderEntry> List() const override {
        const int folder = Acquire(*node_);
        // A stream of its own, so that a second listing starts at the first entry again.
        const int streamDescriptor = ::openat(folder, ".", kFolderFlags);
        const std::unique_ptr<DIR, int (*)(DIR*)> stream(
            streamDescriptor < 0 ? nullptr : ::fdopendir(streamDescriptor), &::closedir);
        if (!stream) {
            const int error = errno;
            if (streamDescriptor >= 0) {
                ::close(streamDescriptor);
            }
            Fail(error);
        }
        std::vector<FolderEntry> entries;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(stream.get());
            if (entry == nullptr) {
                break;
            }
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            entries.push_back(Describe(folder, *entry));
        }
        if (errno != 0) {
            Fail(errno);
        }
        return entries;
    }

    [[nodiscard]] std::unique_ptr<Folder> Open(const std::string& name) const override {
        FileDescriptor child(::openat(Acquire(*node_), name.c_str(), kFolderFlags));
        if (!child.IsOpen()) {
            Fail(errno);
        }
        const FileIdentity identity = IdentityOf(child.Get());
        if (!node_->IsAnchor()) {
            node_->Descriptor.Close();  // the walk goes deeper now
        }
        return std::make_unique<DiskFolder>(std::make_shared<Node>(
            Node{node_, name, node_->Depth + 1, identity, std::move(child)}));
    }

private:
    static FolderEntry Describe(int folder, const dirent& entry) {
        FolderEntry described;
        described.Name = entry.d_name;
        const EntryStatus status = StatusAt(folder, described.Name);
        described.Kind = status.Kind;
        described.Identity = status.Identity;
        const bool link = entry.d_type == DT_LNK ||
                          (entry.d_type == DT_UNKNOWN && IsLinkAt(folder, described.Name));
        described.TargetName = link && status.Kind != EntryKind::Missing
                                   ? LinkTargetNameAt(folder, described.Name)
                                   : described.Name;
        return described;
    }

    std::shared_ptr<Node> node_;
};

}  // namespace

std::unique_ptr<Folder> MakeDiskFolder(FileDescriptor descriptor) {
    const FileIdentity identity = IdentityOf(descriptor.Get());
    return std::make_unique<DiskFolder>(
        std::make_shared<Node>(Node{nullptr, {}, 0, identity, std::move(descriptor)}));
}

}  // namespace sweepwell
