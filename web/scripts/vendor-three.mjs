// Puts three.js, as npm installed it, among the page's own files
// (web/page/vendor/three/), so that serve hands it out from its folder like
// any other of the page's modules and the page needs no other server.
// Run by `npm ci` (the package's postinstall).

import { copyFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const from = join(web, 'node_modules', 'three', 'build');
const to = join(web, 'page', 'vendor', 'three');
mkdirSync(to, { recursive: true });
// three.module.js imports three.core.js from beside itself.
for (const file of ['three.module.js', 'three.core.js']) copyFileSync(join(from, file), join(to, file));
copyFileSync(join(web, 'node_modules', 'three', 'LICENSE'), join(to, 'LICENSE'));
