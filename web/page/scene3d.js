// The game in 3D: the ground and its walkable regions, the solids, the
// world's things as models, the shots and grenades, falling snow and the
// time of day as light, all seen through the game's main camera. The
// trigger volumes are drawn only in the testers' mode.

import * as THREE from './vendor/three/three.module.js';
import { GameCamera } from './camera3d.js';
import { Effects } from './effects.js';
import { modelFor, pose, solidModel } from './models.js';

const SNOWFLAKES = 1500;
const SNOW_BOX = 60; // metres around the camera where it snows
// A day passes in 24 minutes of the game's clock, from nine in the morning.
const GAME_SECONDS_PER_HOUR = 60;
const FIRST_HOUR = 9;
// The frames whose times are kept, for the benchmark.
const KEPT_FRAMES = 600;

export class View3D {
  constructor(canvas) {
    this.canvas = canvas;
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
    this.scene = new THREE.Scene();
    this.scene.fog = new THREE.Fog(0xdfe8f2, 40, 320);
    this.gameCamera = new GameCamera();
    this.effects = new Effects(this.scene);
    this.models = new Map(); // id -> model
    this.solids = new Map(); // id -> mesh
    this.volumes = new Map(); // id -> mesh
    this.groundKey = '';
    this.ground = new THREE.Group();
    this.scene.add(this.ground);
    this.testers = false;
    this.frameTimes = [];
    this.lights();
    this.snow = this.snowfall();
    this.last = performance.now();
    this.running = false;
  }

  lights() {
    this.sky = new THREE.HemisphereLight(0xdfefff, 0xbfc8d4, 1.4);
    this.sun = new THREE.DirectionalLight(0xfff4e0, 1.6);
    this.scene.add(this.sky, this.sun, this.sun.target);
  }

  snowfall() {
    const positions = new Float32Array(SNOWFLAKES * 3);
    for (let i = 0; i < positions.length; i++) positions[i] = (Math.random() - 0.5) * SNOW_BOX;
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
    const snow = new THREE.Points(geometry, new THREE.PointsMaterial({ color: 0xffffff, size: 0.12, transparent: true, opacity: 0.9 }));
    snow.name = 'snow';
    snow.frustumCulled = false;
    this.scene.add(snow);
    return snow;
  }

  // The hour of the game's day, 0 to 24, from its clock.
  static hourOf(gameSeconds) {
    return (FIRST_HOUR + gameSeconds / GAME_SECONDS_PER_HOUR) % 24;
  }

  // The sun's height and the sky's colour follow the hour: a bright snowy
  // noon, a warm low sun in the evening, a blue moonlit night.
  daylight(hour) {
    const height = Math.sin(((hour - 6) / 12) * Math.PI); // 1 at noon, 0 at 6 and 18, below at night
    const day = Math.max(0, height);
    const dusk = Math.max(0, 1 - Math.abs(height) * 4);
    const sky = new THREE.Color(0x1c2a4a).lerp(new THREE.Color(0xcfe0f2), Math.min(1, day * 2 + 0.15));
    sky.lerp(new THREE.Color(0xf0b27a), dusk * 0.5);
    this.scene.background = sky;
    this.scene.fog.color.copy(sky);
    this.sky.intensity = 0.5 + day * 1.0;
    this.sun.intensity = 0.25 + day * 1.5;
    this.sun.color.set(0xfff4e0).lerp(new THREE.Color(0xffa060), dusk).lerp(new THREE.Color(0x9fb4ff), height < 0 ? 1 : 0);
    const angle = ((hour - 6) / 12) * Math.PI;
    this.sun.position.set(Math.cos(angle) * 100, Math.max(15, Math.abs(Math.sin(angle)) * 120), 40);
  }

  show(state) {
    const w = state.world;
    this.daylight(View3D.hourOf(state.time));
    this.showGround(w.ground);
    this.sync(this.solids, w.solids ?? [], solidModel);
    this.sync(this.volumes, this.testers ? w.volumes : [], volumeModel);
    const items = w.items.filter((i) => i.kind !== 'shot' && i.kind !== 'group' && i.kind !== 'path');
    this.items = items;
    this.sync(this.models, items, modelFor);
    this.effects.show(w.items);
    this.gameCamera.show(w.camera);
    this.start();
  }

  // Keeps one object per entry of `list` (by id) in the scene.
  sync(objects, list, make) {
    const seen = new Set();
    for (const entry of list) {
      seen.add(entry.id);
      if (objects.has(entry.id)) continue;
      const object = make(entry);
      if (!object) continue;
      object.name = entry.name;
      objects.set(entry.id, object);
      this.scene.add(object);
    }
    for (const [id, object] of objects)
      if (!seen.has(id)) {
        this.scene.remove(object);
        objects.delete(id);
      }
  }

  showGround(regions) {
    const key = JSON.stringify(regions);
    if (key === this.groundKey) return;
    this.groundKey = key;
    this.ground.clear();
    // Snow beyond the walkable ground, darker, so that its edge shows.
    const wide = new THREE.Mesh(new THREE.PlaneGeometry(4000, 4000), new THREE.MeshLambertMaterial({ color: 0xb9c4cf }));
    wide.rotation.x = -Math.PI / 2;
    wide.position.y = -0.05;
    if (regions.length) this.ground.add(wide);
    for (const r of regions) {
      const width = r.max[0] - r.min[0];
      const depth = r.max[1] - r.min[1];
      const plane = new THREE.Mesh(new THREE.PlaneGeometry(width, depth, 1, 1), new THREE.MeshLambertMaterial({ color: 0xf4f8fc }));
      plane.rotation.x = -Math.PI / 2;
      plane.position.set(r.min[0] + width / 2, r.height, -(r.min[1] + depth / 2));
      plane.name = 'walkable ground';
      this.ground.add(plane);
      // Tracks every 10 m, so that walking shows.
      const grid = new THREE.GridHelper(Math.max(width, depth), Math.max(width, depth) / 10, 0xd5dee8, 0xd5dee8);
      grid.position.set(plane.position.x, r.height + 0.01, plane.position.z);
      this.ground.add(grid);
    }
  }

  start() {
    if (this.running) return;
    this.running = true;
    this.last = performance.now();
    requestAnimationFrame((t) => this.frame(t));
  }

  stop() {
    this.running = false;
  }

  frame(now) {
    if (!this.running) return;
    const seconds = Math.min(0.1, (now - this.last) / 1000);
    this.frameTimes.push(now - this.last);
    if (this.frameTimes.length > KEPT_FRAMES) this.frameTimes.shift();
    this.last = now;
    this.render(seconds);
    requestAnimationFrame((t) => this.frame(t));
  }

  render(seconds) {
    const width = this.canvas.clientWidth;
    const height = this.canvas.clientHeight;
    const size = this.renderer.getSize(new THREE.Vector2());
    if (size.x !== width || size.y !== height) {
      this.renderer.setSize(width, height, false);
      this.gameCamera.resize(width, height);
    }
    for (const item of this.items ?? []) {
      const model = this.models.get(item.id);
      if (model) pose(model, item, seconds);
    }
    this.gameCamera.advance(seconds);
    this.effects.advance(seconds);
    this.fall(seconds);
    this.renderer.render(this.scene, this.gameCamera.camera);
    this.onFrame?.();
  }

  fall(seconds) {
    const at = this.gameCamera.camera.position;
    const positions = this.snow.geometry.attributes.position;
    const half = SNOW_BOX / 2;
    for (let i = 0; i < positions.count; i++) {
      let y = positions.getY(i) - seconds * 1.5;
      if (y < -half) y += SNOW_BOX;
      positions.setY(i, y);
    }
    positions.needsUpdate = true;
    this.snow.position.set(Math.round(at.x / SNOW_BOX) * SNOW_BOX, at.y, Math.round(at.z / SNOW_BOX) * SNOW_BOX);
  }
}

// A trigger volume's footprint, raised as a see-through wall 2 m high.
function volumeModel(volume) {
  const mat = new THREE.MeshBasicMaterial({ color: 0x2e86de, transparent: true, opacity: 0.18, depthWrite: false });
  if (volume.circle) {
    const [x, z, r] = volume.circle;
    const mesh = new THREE.Mesh(new THREE.CylinderGeometry(r, r, 2, 24, 1, true), mat);
    mesh.position.set(x, 1, -z);
    return mesh;
  }
  const shape = new THREE.Shape(volume.box.map(([x, z]) => new THREE.Vector2(x, z)));
  const mesh = new THREE.Mesh(new THREE.ExtrudeGeometry(shape, { depth: 2, bevelEnabled: false }), mat);
  // The footprint lies in x and the game's z; laid down, its depth is the height.
  mesh.rotation.x = -Math.PI / 2;
  return mesh;
}
