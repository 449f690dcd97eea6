// The picture composed on the GPU, where the browser has WebGL2: the program hands over the palette
// codes it shows, only the rows that changed, and its 16 colours; a shader turns them into device
// pixels by the program's own rule (screen/compose.h): each device pixel the average of the plane
// pixels it overlaps, weighted by the exact area of overlap in integers, each channel rounded half up;
// outside the picture, the colour of code 0. The tests hold it to the program's pixels, and the 2D
// canvas, where the program composes and puts its pixels, stays for every browser without it.
// MidpointsGpu(canvas, restored) is null where the canvas can have no such context; restored() is
// called when a lost context is back, for the program to hand over everything again.
var MidpointsGpu = function (canvas, restored) {
  "use strict";
  const W = 640, H = 400;
  let gl = null;
  try {
    gl = canvas.getContext("webgl2", { alpha: false, antialias: false, depth: false, stencil: false,
                                       premultipliedAlpha: false, preserveDrawingBuffer: true, powerPreference: "low-power" });
  } catch (e) { gl = null; }
  if (!gl) return null;

  // One triangle over the whole target, its corners from the vertex's number: no buffer.
  const VERTEX = "#version 300 es\nvoid main() { vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));" +
                 " gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }";
  // fit: the picture's left, top, width and height in device pixels; rows: the target's height.
  const FRAGMENT = `#version 300 es
precision highp float; precision highp int; precision highp usampler2D;
uniform usampler2D codes;
uniform uvec3 colours[16];
uniform ivec4 fit;
uniform int rows;
out vec4 colour;
void main() {
  int x = int(gl_FragCoord.x) - fit.x, y = rows - 1 - int(gl_FragCoord.y) - fit.y, w = fit.z, h = fit.w;
  if (x < 0 || y < 0 || x >= w || y >= h) { colour = vec4(vec3(colours[0]) / 255.0, 1.0); return; }
  uvec3 sum = uvec3(0u);
  for (int j = y * ${H} / h; j * h < (y + 1) * ${H} && j < ${H}; ++j) {
    uint oy = uint(min((y + 1) * ${H}, (j + 1) * h) - max(y * ${H}, j * h));
    for (int i = x * ${W} / w; i * w < (x + 1) * ${W} && i < ${W}; ++i) {
      uint ox = uint(min((x + 1) * ${W}, (i + 1) * w) - max(x * ${W}, i * w));
      sum += ox * oy * colours[texelFetch(codes, ivec2(i, j), 0).r & 15u];
    }
  }
  colour = vec4(vec3((2u * sum + ${W * H}u) / ${2 * W * H}u) / 255.0, 1.0);
}`;
  let program = null, at = {}, texture = null;
  const fit = [-1, -1, -1, -1];
  let drawn = false;   // the texture holds a whole frame
  const colours = new Uint32Array(48);

  const make = () => {
    const shader = (type, text) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return s;
    };
    const p = gl.createProgram();
    gl.attachShader(p, shader(gl.VERTEX_SHADER, VERTEX));
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER, FRAGMENT));
    gl.linkProgram(p);
    if (!gl.getProgramParameter(p, gl.LINK_STATUS)) return false;
    program = p;
    gl.useProgram(p);
    at = { codes: gl.getUniformLocation(p, "codes"), colours: gl.getUniformLocation(p, "colours"),
           fit: gl.getUniformLocation(p, "fit"), rows: gl.getUniformLocation(p, "rows") };
    texture = gl.createTexture();
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.R8UI, W, H);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.uniform1i(at.codes, 0);
    gl.bindVertexArray(gl.createVertexArray());
    gl.uniform3uiv(at.colours, colours);
    fit.fill(-1);  // a new program has none: the next frame sets it
    drawn = false;
    return true;
  };
  if (!make()) return null;

  // A lost context (the GPU reset, the tab in the background long) is made again once restored, and
  // asks the program for everything anew.
  let lost = false, fresh = false;
  canvas.addEventListener("webglcontextlost", (e) => { e.preventDefault(); lost = true; }, false);
  canvas.addEventListener("webglcontextrestored", () => { lost = false; fresh = make(); restored(); }, false);

  return {
    // True once, after a lost context came back: the next frame must hand over every row.
    fresh: () => { const f = fresh || !drawn; fresh = false; return f; },
    // The 16 colours, r, g, b bytes each, at rgb in the program's memory.
    colours: (heap, rgb) => {
      for (let k = 0; k < 48; k++) colours[k] = heap[rgb + k];
      if (!lost) gl.uniform3uiv(at.colours, colours);
    },
    // The rows y0 to y1 of the codes (640 x 400 bytes at codes in the program's memory) have changed;
    // the picture stands at left, top, width x height in the canvas. Draws the whole canvas.
    codes: (heap, codes, y0, y1, left, top, width, height) => {
      if (lost) return;
      if (y1 > y0) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y0, W, y1 - y0, gl.RED_INTEGER, gl.UNSIGNED_BYTE, heap.subarray(codes + y0 * W, codes + y1 * W));
      if (y0 === 0 && y1 === H) drawn = true;
      if (fit[0] !== left || fit[1] !== top || fit[2] !== width || fit[3] !== height) {
        fit[0] = left; fit[1] = top; fit[2] = width; fit[3] = height;
        gl.uniform4i(at.fit, left, top, width, height);
      }
      gl.uniform1i(at.rows, canvas.height);
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
    },
  };
};
