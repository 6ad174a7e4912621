// The world's things as small procedural models: articulated figures for
// the player, the enemies and the companion (a body, a head and swinging
// arms and legs, turned to their facing), the horse, carriages and trains,
// pickups by kind, the final point and its marker, bottles and the solids
// as the shapes they are. Each model is a three.js Group whose `update`
// takes the item as the stream gives it; the game's x, y, z are three.js's
// x, y, -z (the game's z runs the other way), so a yaw turns about -y.

import * as THREE from './vendor/three/three.module.js';

// The player's coat: the colour the browser test looks for where the camera looks.
export const PLAYER_COAT = 0xd42a1f;

const material = (color, extra = {}) => new THREE.MeshLambertMaterial({ color, ...extra });
const MATERIALS = {
  coat: material(PLAYER_COAT, { emissive: 0x4a0a06 }),
  enemyCoat: material(0x3b3f46),
  skin: material(0xe0b089),
  trousers: material(0x2e3a55),
  hat: material(0x4a3020),
  enemyHat: material(0x111111),
  dead: material(0x777777),
  horse: material(0x7a4a28),
  mane: material(0x2b1a10),
  wood: material(0x8a6a45),
  iron: material(0x30343a),
  brass: material(0xc9a13b),
  lion: material(0xc89a4a),
  final: material(0x2ecc71, { emissive: 0x0f5a2a, transparent: true, opacity: 0.85 }),
  glass: material(0x5aa05a, { transparent: true, opacity: 0.8 }),
  solid: material(0x9aa7b4),
  selected: material(0xf1c40f, { emissive: 0x6a5200 }),
};
const PICKUP_COLORS = { food: 0xc0392b, drink: 0x2980b9, money: 0xf1c40f, item: 0x8e44ad, grenade: 0x6b3e1e };

const box = (w, h, d, mat) => new THREE.Mesh(new THREE.BoxGeometry(w, h, d), mat);
const cylinder = (r, h, mat, sides = 10) => new THREE.Mesh(new THREE.CylinderGeometry(r, r, h, sides), mat);
const sphere = (r, mat) => new THREE.Mesh(new THREE.SphereGeometry(r, 12, 8), mat);

function at(mesh, x, y, z) {
  mesh.position.set(x, y, z);
  return mesh;
}

// A limb hung from its joint, so that turning the group swings it.
function limb(length, width, mat, x, y) {
  const joint = new THREE.Group();
  joint.position.set(x, y, 0);
  joint.add(at(box(width, length, width, mat), 0, -length / 2, 0));
  return joint;
}

// Where an item stands in three.js's space.
export function placeOf(item) {
  return new THREE.Vector3(item.x, item.y ?? 0, -item.z);
}

// A person 1.8 m tall standing on the origin, facing -z (the game's +z).
function figure(look) {
  const g = new THREE.Group();
  const coat = look.coat;
  const legs = [limb(0.85, 0.17, MATERIALS.trousers, -0.12, 0.9), limb(0.85, 0.17, MATERIALS.trousers, 0.12, 0.9)];
  const arms = [limb(0.7, 0.13, coat, -0.32, 1.5), limb(0.7, 0.13, coat, 0.32, 1.5)];
  g.add(...legs, ...arms);
  g.add(at(box(0.5, 0.65, 0.3, coat), 0, 1.22, 0));
  g.add(at(sphere(0.16, MATERIALS.skin), 0, 1.7, 0));
  g.add(at(cylinder(0.3, 0.03, look.hat, 14), 0, 1.82, 0));
  g.add(at(cylinder(0.15, 0.16, look.hat, 12), 0, 1.9, 0));
  // The gun in the right hand, pointing where the figure faces.
  const gun = at(box(0.06, 0.08, 0.4, MATERIALS.iron), 0, -0.65, -0.15);
  arms[1].add(gun);
  g.userData.limbs = { legs, arms };
  g.userData.stride = 0;
  return g;
}

function horse() {
  const g = new THREE.Group();
  g.add(at(box(0.6, 0.7, 1.9, MATERIALS.horse), 0, 1.35, 0));
  const neck = at(box(0.35, 0.8, 0.4, MATERIALS.horse), 0, 1.85, -0.95);
  neck.rotation.x = -0.5;
  g.add(neck, at(box(0.3, 0.35, 0.65, MATERIALS.horse), 0, 2.2, -1.3), at(box(0.1, 0.6, 0.5, MATERIALS.mane), 0, 2.0, -0.85));
  const legs = [];
  for (const [x, z] of [[-0.2, -0.75], [0.2, -0.75], [-0.2, 0.75], [0.2, 0.75]]) {
    const leg = limb(1.0, 0.14, MATERIALS.horse, x, 1.05);
    leg.position.z = z;
    legs.push(leg);
  }
  g.add(...legs, at(box(0.08, 0.6, 0.08, MATERIALS.mane), 0, 1.3, 1.0));
  g.userData.limbs = { legs, arms: [] };
  g.userData.stride = 0;
  return g;
}

function wagon(isTrain) {
  const g = new THREE.Group();
  const body = isTrain ? box(2.6, 2.2, 6, MATERIALS.iron) : box(1.6, 0.8, 3, MATERIALS.wood);
  g.add(at(body, 0, isTrain ? 1.7 : 1.1, 0));
  if (isTrain) g.add(at(cylinder(0.35, 1.2, MATERIALS.brass), 0, 3.3, -2));
  else g.add(at(box(1.7, 0.9, 0.1, MATERIALS.wood), 0, 1.9, 1.45));
  for (const [x, z] of [[-0.9, -1], [0.9, -1], [-0.9, 1], [0.9, 1]]) {
    const wheel = cylinder(0.45, 0.12, MATERIALS.iron, 14);
    wheel.rotation.z = Math.PI / 2;
    g.add(at(wheel, isTrain ? x * 1.45 : x, 0.45, isTrain ? z * 2 : z));
  }
  return g;
}

// What sort of pickup an item is, for its look.
export function pickupSort(item) {
  if (item.pickerType === 'Hunger') return 'food';
  if (item.pickerType === 'Thirst') return 'drink';
  if (item.pickerType === 'Money') return 'money';
  if (item.itemId === undefined && item.amount !== undefined) return 'grenade';
  return 'item';
}

function pickup(item) {
  const g = new THREE.Group();
  const sort = pickupSort(item);
  const mat = material(PICKUP_COLORS[sort], { emissive: PICKUP_COLORS[sort], emissiveIntensity: 0.35 });
  const shapes = {
    food: () => box(0.35, 0.2, 0.25, mat),
    drink: () => cylinder(0.1, 0.35, mat),
    money: () => cylinder(0.22, 0.08, mat, 16),
    item: () => box(0.6, 0.5, 0.6, mat),
    grenade: () => box(0.6, 0.4, 0.4, mat),
  };
  const shape = shapes[sort]();
  g.add(at(shape, 0, 0.5, 0));
  g.userData.spin = shape;
  return g;
}

function finalPoint() {
  const g = new THREE.Group();
  const ring = new THREE.Mesh(new THREE.TorusGeometry(3, 0.12, 8, 48), MATERIALS.final);
  ring.rotation.x = Math.PI / 2;
  g.add(at(ring, 0, 0.1, 0), at(cylinder(0.06, 4, MATERIALS.wood), 0, 2, 0));
  const flag = at(box(1.2, 0.7, 0.04, MATERIALS.final), 0.62, 3.6, 0);
  g.add(flag);
  return g;
}

// The destination marker: a beacon the game shrinks over the last 40 m.
function marker() {
  const g = new THREE.Group();
  const beacon = new THREE.Mesh(new THREE.ConeGeometry(0.8, 1.6, 4), MATERIALS.final);
  beacon.rotation.x = Math.PI;
  g.add(at(beacon, 0, 6, 0));
  return g;
}

function bottle() {
  const g = new THREE.Group();
  g.add(at(cylinder(0.05, 0.3, MATERIALS.glass), 0, 0.15, 0));
  return g;
}

function lion() {
  const g = new THREE.Group();
  g.add(at(box(0.5, 0.5, 1.2, MATERIALS.lion), 0, 0.7, 0), at(sphere(0.3, MATERIALS.mane), 0, 0.95, -0.65));
  const legs = [];
  for (const [x, z] of [[-0.15, -0.45], [0.15, -0.45], [-0.15, 0.45], [0.15, 0.45]]) {
    const leg = limb(0.5, 0.1, MATERIALS.lion, x, 0.5);
    leg.position.z = z;
    legs.push(leg);
  }
  g.add(...legs);
  g.userData.limbs = { legs, arms: [] };
  g.userData.stride = 0;
  return g;
}

const MAKERS = {
  player: () => figure({ coat: MATERIALS.coat, hat: MATERIALS.hat }),
  enemy: () => figure({ coat: MATERIALS.enemyCoat, hat: MATERIALS.enemyHat }),
  companion: lion,
  horse,
  carriage: () => wagon(false),
  train: () => wagon(true),
  pickup,
  final: finalPoint,
  marker,
  bottle,
};

// A model for an item of the stream, or null for what has no look of its own.
export function modelFor(item) {
  const make = MAKERS[item.kind];
  if (!make) return null;
  const model = make(item);
  model.userData.kind = item.kind;
  return model;
}

// Moves a model to where its item now is; `seconds` have passed since the
// last frame, for the limbs' swing and the pickups' turn.
export function pose(model, item, seconds) {
  const target = placeOf(item);
  const moved = target.distanceTo(model.position);
  model.position.copy(target);
  model.rotation.y = (-(item.yaw ?? 0) * Math.PI) / 180;
  if (item.scale !== undefined) model.scale.setScalar(Math.max(item.scale, 0.0001));
  const dead = item.isDead || (item.kind === 'enemy' && item.health <= 0);
  if (model.userData.limbs) {
    // Limbs swing with the distance walked, and come to rest when it stops.
    const speed = seconds > 0 ? moved / seconds : 0;
    model.userData.stride += moved * 2.2;
    const swing = speed > 0.3 && speed < 40 ? Math.sin(model.userData.stride) * 0.7 : 0;
    const { legs, arms } = model.userData.limbs;
    legs.forEach((leg, i) => (leg.rotation.x = i % 2 ? swing : -swing));
    arms.forEach((arm, i) => (arm.rotation.x = i % 2 ? -swing - (item.kind === 'player' ? 0.3 : 0) : swing));
    model.rotation.z = dead ? Math.PI / 2 : 0;
    if (dead) model.position.y += 0.2;
  }
  if (model.userData.spin) model.userData.spin.rotation.y += seconds * 2;
}

// A solid collider as the shape it is.
export function solidModel(solid) {
  if (solid.box) {
    const [w, h, d] = solid.box.size;
    const mesh = box(w, h, d, MATERIALS.solid);
    const [x, y, z] = solid.box.center;
    mesh.position.set(x, y, -z);
    const [qx, qy, qz, qw] = solid.box.rotation;
    mesh.quaternion.set(-qx, -qy, qz, qw);
    return mesh;
  }
  const { a, b, radius } = solid.capsule;
  const from = new THREE.Vector3(a[0], a[1], -a[2]);
  const to = new THREE.Vector3(b[0], b[1], -b[2]);
  const length = from.distanceTo(to);
  const mesh = new THREE.Mesh(new THREE.CapsuleGeometry(radius, length, 4, 12), MATERIALS.solid);
  mesh.position.copy(from).add(to).multiplyScalar(0.5);
  if (length > 0) mesh.quaternion.setFromUnitVectors(new THREE.Vector3(0, 1, 0), to.clone().sub(from).normalize());
  return mesh;
}
