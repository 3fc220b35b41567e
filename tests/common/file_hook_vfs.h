/*
 * A SQLite VFS layered over the default one, so a test can see, and fail, each write, truncate,
 * sync and delete. RegisterFileHookVfs builds it once around the default VFS and registers it as
 * the new default. SQLite then allocates each file with room for a HookedFile header followed by
 * the real VFS's file; Open opens the real file in that tail and installs Methods. Write,
 * Truncate, Sync and Delete first ask the hook held by TFileHookScope::Current and go on only on
 * SQLITE_OK, while every other call forwards unchanged.
 */
#pragma once

#include <sqlite3.h>

#include <functional>
#include <new>
#include <string>

// The changes SQLite makes to a file, as a hook sees them before each.
enum class TFileChange { Write, Truncate, Sync, Delete };

// Answers SQLITE_OK to let the change happen or an error code to fail it (SQLITE_FULL: the disk
// is full); may also end the process there. grows: a write beyond the file's end.
using TFileHook = std::function<int(TFileChange change, const std::string& path, bool grows)>;

// Makes a VFS that shows every change of a file to the hook of the living TFileHookScope the
// default, before the first connection is opened: at the start of the test program
// (`const bool hooked = RegisterFileHookVfs();` at namespace scope). Tests that include it link SQLite.
bool RegisterFileHookVfs();

// Sets the one shared hook for its lifetime; the destructor clears it rather than restoring an
// earlier hook, so nested scopes leave no hook once the inner one ends.
class TFileHookScope {
public:
    explicit TFileHookScope(TFileHook hook) { Current() = std::move(hook); }
    ~TFileHookScope() { Current() = nullptr; }
    TFileHookScope(const TFileHookScope&) = delete;
    TFileHookScope& operator=(const TFileHookScope&) = delete;

    // A function-local static: one hook for the whole process, read by Ask on each hooked change.
    static TFileHook& Current() {
        static TFileHook hook;
        return hook;
    }
};

namespace file_hook_vfs {

// The real file follows the hooked one in the same allocation.
struct HookedFile {
    // base must come first so that the sqlite3_file pointer SQLite passes can be reinterpreted as
    // a HookedFile.
    sqlite3_file base;
    // A pointer because SQLite hands over raw memory in which no constructor runs; Open allocates
    // the string and Close deletes it.
    std::string* path;
    // The real file starts right after the header, which is why szOsFile adds sizeof(HookedFile)
    // to the real size.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// pAppData holds the default VFS captured at registration.
inline sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
inline HookedFile* Hooked(sqlite3_file* file) { return reinterpret_cast<HookedFile*>(file); }

// With no hook installed, every change is allowed.
inline int Ask(TFileChange change, const std::string& path, bool grows) {
    const TFileHook& hook = TFileHookScope::Current();
    return hook ? hook(change, path, grows) : SQLITE_OK;
}

// The path is freed even when the real close fails, since SQLite does not use the file after
// xClose.
inline int Close(sqlite3_file* file) {
    HookedFile* hooked = Hooked(file);
    const int rc = hooked->Real()->pMethods->xClose(hooked->Real());
    delete hooked->path;
    return rc;
}
inline int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Hooked(file)->Real()->pMethods->xRead(Hooked(file)->Real(), buffer, amount, offset);
}
// grows is whether the write ends past the current size: for a 4096-byte file, 1024 bytes at
// offset 4096 end at 5120 and grow it, while the same write at offset 0 does not. If xFileSize
// fails, size stays 0 and any write counts as growing.
inline int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Hooked(file)->Real();
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    if (const int rc = Ask(TFileChange::Write, *Hooked(file)->path, offset + amount > size); rc != SQLITE_OK)
        return rc;
    return real->pMethods->xWrite(real, buffer, amount, offset);
}
inline int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = Ask(TFileChange::Truncate, *Hooked(file)->path, false); rc != SQLITE_OK)
        return rc;
    return Hooked(file)->Real()->pMethods->xTruncate(Hooked(file)->Real(), size);
}
inline int Sync(sqlite3_file* file, int flags) {
    if (const int rc = Ask(TFileChange::Sync, *Hooked(file)->path, false); rc != SQLITE_OK)
        return rc;
    return Hooked(file)->Real()->pMethods->xSync(Hooked(file)->Real(), flags);
}
inline int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Hooked(file)->Real()->pMethods->xFileSize(Hooked(file)->Real(), size);
}
// Locking and the calls below pass straight to the real file.
inline int Lock(sqlite3_file* file, int level) { return Hooked(file)->Real()->pMethods->xLock(Hooked(file)->Real(), level); }
inline int Unlock(sqlite3_file* file, int level) {
    return Hooked(file)->Real()->pMethods->xUnlock(Hooked(file)->Real(), level);
}
inline int CheckReservedLock(sqlite3_file* file, int* out) {
    return Hooked(file)->Real()->pMethods->xCheckReservedLock(Hooked(file)->Real(), out);
}
inline int FileControl(sqlite3_file* file, int op, void* arg) {
    return Hooked(file)->Real()->pMethods->xFileControl(Hooked(file)->Real(), op, arg);
}
inline int SectorSize(sqlite3_file* file) { return Hooked(file)->Real()->pMethods->xSectorSize(Hooked(file)->Real()); }
inline int DeviceCharacteristics(sqlite3_file* file) {
    return Hooked(file)->Real()->pMethods->xDeviceCharacteristics(Hooked(file)->Real());
}
inline int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Hooked(file)->Real()->pMethods->xShmMap(Hooked(file)->Real(), page, size, extend, out);
}
inline int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Hooked(file)->Real()->pMethods->xShmLock(Hooked(file)->Real(), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* file) { Hooked(file)->Real()->pMethods->xShmBarrier(Hooked(file)->Real()); }
inline int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Hooked(file)->Real()->pMethods->xShmUnmap(Hooked(file)->Real(), deleteFlag);
}

// Memory mapping stays off, so that every write passes the hook.
inline const sqlite3_io_methods Methods = {
    2,        Close,    Read,        Write,   Truncate,          Sync,        FileSize, Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

// Both method pointers are cleared first: if the real open fails, SQLite sees no methods and will
// not call Close on this file.
inline int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    HookedFile* hooked = Hooked(file);
    hooked->base.pMethods = nullptr;
    hooked->Real()->pMethods = nullptr;
    const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, hooked->Real(), flags, outFlags);
    if (hooked->Real()->pMethods) {
        // A null name, which SQLite uses for temporary files, becomes an empty path for the hook.
        hooked->path = new std::string(name ? name : "");
        hooked->base.pMethods = &Methods;
    }
    return rc;
}
// The hook sees the deleted file's name before the real delete runs.
inline int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (const int rc = Ask(TFileChange::Delete, name, false); rc != SQLITE_OK)
        return rc;
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
// Access and the other VFS calls below forward to the default VFS unchanged.
inline int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
inline int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
inline void* DlOpen(sqlite3_vfs* vfs, const char* name) { return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name); }
inline void DlError(sqlite3_vfs* vfs, int size, char* out) { RealVfs(vfs)->xDlError(RealVfs(vfs), size, out); }
inline void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
inline void DlClose(sqlite3_vfs* vfs, void* handle) { RealVfs(vfs)->xDlClose(RealVfs(vfs), handle); }
inline int Randomness(sqlite3_vfs* vfs, int size, char* out) { return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out); }
inline int Sleep(sqlite3_vfs* vfs, int microseconds) { return RealVfs(vfs)->xSleep(RealVfs(vfs), microseconds); }
inline int CurrentTime(sqlite3_vfs* vfs, double* out) { return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out); }
inline int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out);
}
inline int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

} // namespace file_hook_vfs

inline bool RegisterFileHookVfs() {
    using namespace file_hook_vfs;
    // The static is built on first call only, and it stays alive for the process because SQLite
    // keeps the pointer it is given.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs hooked{};
        // Version 2 covers xCurrentTimeInt64, the last member filled in here.
        hooked.iVersion = 2;
        // Each file gets room for the hooked header followed by the real VFS's file.
        hooked.szOsFile = int(sizeof(HookedFile)) + real->szOsFile;
        hooked.mxPathname = real->mxPathname;
        hooked.zName = "file-hook";
        hooked.pAppData = real;
        hooked.xOpen = Open;
        hooked.xDelete = Delete;
        hooked.xAccess = Access;
        hooked.xFullPathname = FullPathname;
        hooked.xDlOpen = DlOpen;
        hooked.xDlError = DlError;
        hooked.xDlSym = DlSym;
        hooked.xDlClose = DlClose;
        hooked.xRandomness = Randomness;
        hooked.xSleep = Sleep;
        hooked.xCurrentTime = CurrentTime;
        hooked.xGetLastError = GetLastError;
        hooked.xCurrentTimeInt64 = CurrentTimeInt64;
        return hooked;
    }();
    // The second argument makes this VFS the default for connections that name none.
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}
