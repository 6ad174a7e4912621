// How the page's tools start Debian's Chromium for the 3D view: WebGL
// without a graphics card, by ANGLE over SwiftShader. The 2D canvas (the
// testers' map) is drawn by the processor, as SwiftShader draws it so
// slowly that clicks on the page time out.
export const SOFTWARE_WEBGL = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist', '--disable-accelerated-2d-canvas'];
