// What flashes by: a muzzle flash where a shot leaves the gun and the path
// it flies (drawn as it goes, and fading when it is spent), and grenades:
// the kit counts a throw without a grenade in flight, so a throw is drawn
// as an arc from the player's hand to where it lands, and its blast there.

import * as THREE from './vendor/three/three.module.js';
import { placeOf } from './models.js';

const FLASH_SECONDS = 0.08;
const TRAIL_SECONDS = 0.35;
const GRENADE_FLIGHT_SECONDS = 0.9;
const BLAST_SECONDS = 0.6;
const THROW_REACH = 14; // metres ahead of the player

export class Effects {
  constructor(scene) {
    this.scene = scene;
    this.shots = new Map(); // id -> { from, line }
    this.passing = []; // { object, age, life, step }
    this.grenadeCount = null;
  }

  // A snapshot's shots and the player's grenade count.
  show(items) {
    const seen = new Set();
    for (const item of items) {
      if (item.kind !== 'shot') continue;
      seen.add(item.id);
      const now = placeOf(item);
      let shot = this.shots.get(item.id);
      if (!shot) {
        shot = { from: now.clone(), line: this.trail(now) };
        this.shots.set(item.id, shot);
        this.flash(now);
      }
      shot.line.geometry.setFromPoints([shot.from, now]);
    }
    for (const [id, shot] of this.shots)
      if (!seen.has(id)) {
        this.shots.delete(id);
        this.fade(shot.line, TRAIL_SECONDS);
      }
    const player = items.find((i) => i.kind === 'player');
    if (player) {
      if (this.grenadeCount !== null && player.throwableCount < this.grenadeCount) this.throwFrom(player);
      this.grenadeCount = player.throwableCount;
    }
  }

  trail(from) {
    const line = new THREE.Line(new THREE.BufferGeometry().setFromPoints([from, from]),
      new THREE.LineBasicMaterial({ color: 0xffe08a, transparent: true, opacity: 0.9 }));
    line.name = 'shot path';
    this.scene.add(line);
    return line;
  }

  flash(at) {
    const light = new THREE.Mesh(new THREE.SphereGeometry(0.18, 8, 6),
      new THREE.MeshBasicMaterial({ color: 0xfff1a8, transparent: true }));
    light.position.copy(at);
    light.name = 'muzzle flash';
    this.scene.add(light);
    this.fade(light, FLASH_SECONDS);
  }

  throwFrom(player) {
    const from = placeOf(player).add(new THREE.Vector3(0, 1.6, 0));
    const yaw = (player.yaw * Math.PI) / 180;
    const to = placeOf(player).add(new THREE.Vector3(Math.sin(yaw) * THROW_REACH, 0.1, -Math.cos(yaw) * THROW_REACH));
    const grenade = new THREE.Mesh(new THREE.CylinderGeometry(0.05, 0.05, 0.3, 8),
      new THREE.MeshLambertMaterial({ color: 0xa0522d }));
    grenade.name = 'grenade';
    this.scene.add(grenade);
    this.passing.push({
      object: grenade, age: 0, life: GRENADE_FLIGHT_SECONDS,
      step: (t) => {
        grenade.position.lerpVectors(from, to, t);
        grenade.position.y += Math.sin(Math.PI * t) * 4;
        grenade.rotation.x += 0.3;
        if (t >= 1) this.blast(to);
      },
    });
  }

  blast(at) {
    const ball = new THREE.Mesh(new THREE.SphereGeometry(1, 16, 10),
      new THREE.MeshBasicMaterial({ color: 0xff8c1a, transparent: true }));
    ball.position.copy(at);
    ball.name = 'blast';
    this.scene.add(ball);
    this.passing.push({
      object: ball, age: 0, life: BLAST_SECONDS,
      step: (t) => {
        ball.scale.setScalar(0.5 + t * 4);
        ball.material.opacity = 1 - t;
      },
    });
  }

  fade(object, seconds) {
    this.passing.push({ object, age: 0, life: seconds, step: (t) => (object.material.opacity = 1 - t) });
  }

  advance(seconds) {
    this.passing = this.passing.filter((p) => {
      p.age += seconds;
      const t = Math.min(1, p.age / p.life);
      p.step(t);
      if (t < 1) return true;
      this.scene.remove(p.object);
      p.object.geometry.dispose();
      p.object.material.dispose();
      return false;
    });
  }
}
