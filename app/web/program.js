// How the program inside midpoints.js is started. It is in this script as base64 (one file also
// works from a USB stick, where nothing can be fetched). By default the runtime fetches that text as
// a data URL and compiles it asynchronously, a round trip through the network stack before the first
// picture; here it is decoded and compiled at once on this thread, so that main() runs while the
// script is still being executed. Where a browser refuses that (large modules compiled synchronously),
// it is compiled asynchronously from the same bytes. data_url: the runtime's data URL of the program.
export function instantiate(data_url, imports, receive) {
  const text = data_url.slice(data_url.indexOf(",") + 1);
  let bytes;
  if (Uint8Array.fromBase64) {
    bytes = Uint8Array.fromBase64(text);
  } else {
    const binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  }
  try {
    const module = new WebAssembly.Module(bytes);
    const instance = new WebAssembly.Instance(module, imports);
    receive(instance, module);
    return instance.exports;
  } catch (e) {
    if (!(e instanceof RangeError)) throw e;
  }
  WebAssembly.instantiate(bytes, imports).then(function (result) { receive(result.instance, result.module); });
  return {};
}

// main() returns at its first wait, and the program goes on from the page's events. The runtime's
// exit after that return only throws, to end a script with nothing left to run; a page's first throw
// costs several milliseconds before the first picture (10 to 13 ms at a sixth of the CPU), so that
// one is let pass. An exit with a failure still throws.
export function quit(status, toThrow) {
  if (status !== 0) throw toThrow;
}
