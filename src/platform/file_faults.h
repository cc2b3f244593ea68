// The file layer's hooks for tests: failures the host cannot be made to
// report on a test machine (EIO, a full disk, a write cut short), and the
// count of syncs. The program itself never calls them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Test hook: the next file operation fails as if the host had reported this
// errno (for failures that cannot be made on a test machine, such as EIO);
// 0 takes back a failure not yet used. With a path part, the failure waits
// for the first operation on a host path that contains it.
void inject_failure_once(int host_errno, const std::string& host_path_part = "");
// Test hook: the n-th file operation from now on (n >= 1; on matching paths
// only, with a path part) fails; n = 0 takes it back. Walking n through
// every operation of a procedure shows what a failure at each of them
// leaves on disk.
void inject_failure_at(int n, int host_errno, const std::string& host_path_part = "");
bool injected_failure_pending();

// Test hook: the next write puts down only the first `bytes` bytes and then
// fails as if the host had reported host_errno (0 takes it back).
void inject_short_write_once(std::size_t bytes, int host_errno);

// Test hook: the real seconds each lock_file call of this process took
// until the lock was granted, in order (for the benchmarks of many
// workstations on one share).
std::vector<double> lock_waits();

// Test hook: how many times written data were synced to the disk so far.
std::uint64_t sync_count();

}  // namespace platform
