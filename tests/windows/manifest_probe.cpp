// Reads the manifest embedded in an exe the way the system's loader does and says what DPI awareness
// it declares. Exit 0 when it declares per-monitor awareness (v2 first, v1 as the fallback).
//   manifest_probe EXE
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

using QuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, PCWSTR, PCWSTR, PWSTR, SIZE_T, SIZE_T*);

bool setting(QuerySettings query, HANDLE context, const wchar_t* space, const wchar_t* name, wchar_t (&out)[128]) {
    SIZE_T written = 0;
    out[0] = 0;
    return query(0, context, space, name, out, 128, &written) != 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: manifest_probe EXE\n");
        return 2;
    }
    const auto query = reinterpret_cast<QuerySettings>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = argv[1];
    request.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest a process is started with
    const HANDLE context = CreateActCtxW(&request);
    if (!query || context == INVALID_HANDLE_VALUE) {
        std::wprintf(L"FAIL %ls has no manifest the system reads (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    wchar_t awareness[128], aware[128];
    setting(query, context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness", awareness);
    setting(query, context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", aware);
    ReleaseActCtx(context);
    const bool v2 = std::wcsncmp(awareness, L"PerMonitorV2", 12) == 0;
    const bool v1 = _wcsicmp(aware, L"true/pm") == 0;
    std::wprintf(L"%ls dpiAwareness \"%ls\", dpiAware \"%ls\"\n", v2 && v1 ? L"ok  " : L"FAIL", awareness, aware);
    return v2 && v1 ? 0 : 1;
}
