// Reads an exe's resources the way Windows does and says what they declare: the DPI awareness of its
// manifest (per monitor, v2 first and v1 as the fallback) and the description that Explorer and Task
// Manager show. Exit 0 when both are what the program must declare.
//   resource_probe EXE
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using QuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, PCWSTR, PCWSTR, PWSTR, SIZE_T, SIZE_T*);

bool dpi_awareness(const wchar_t* exe) {
    const auto query = reinterpret_cast<QuerySettings>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe;
    request.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest a process is started with
    const HANDLE context = CreateActCtxW(&request);
    if (!query || context == INVALID_HANDLE_VALUE) {
        std::wprintf(L"FAIL %ls has no manifest the system reads (error %lu)\n", exe, GetLastError());
        return false;
    }
    wchar_t awareness[128] = L"", aware[128] = L"";
    SIZE_T written = 0;
    query(0, context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness", awareness, 128,
          &written);
    query(0, context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", aware, 128, &written);
    ReleaseActCtx(context);
    const bool ok = std::wcsncmp(awareness, L"PerMonitorV2", 12) == 0 && _wcsicmp(aware, L"true/pm") == 0;
    std::wprintf(L"%ls manifest: dpiAwareness \"%ls\", dpiAware \"%ls\"\n", ok ? L"ok  " : L"FAIL", awareness, aware);
    return ok;
}

bool description(const wchar_t* exe, const std::wstring& want) {
    DWORD ignored = 0;
    std::vector<unsigned char> info(GetFileVersionInfoSizeW(exe, &ignored));
    void* value = nullptr;
    UINT length = 0;
    const bool found = !info.empty() && GetFileVersionInfoW(exe, 0, static_cast<DWORD>(info.size()), info.data()) &&
                       VerQueryValueW(info.data(), L"\\StringFileInfo\\041104B0\\FileDescription", &value, &length);
    const std::wstring got = found ? std::wstring(static_cast<const wchar_t*>(value)) : L"";
    const bool ok = got == want;
    std::wprintf(L"%ls version information: FileDescription %ls as wanted\n", ok ? L"ok  " : L"FAIL",
                 ok ? L"is" : L"is not");
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: resource_probe EXE\n");
        return 2;
    }
    const bool aware = dpi_awareness(argv[1]);
    const bool named = description(argv[1], L"中点四角形");
    return aware && named ? 0 : 1;
}
